#pragma once

// The four-step lab form of the create and edit pages: basic info, address, one document per
// type the server asks for, and the position picked on the map. Fields are checked only on
// Submit, all of them whichever step shows; then the documents and the location; then the lab
// body goes to create (no lab loaded) or update (the loaded lab's id). In edit mode the form
// shows the loading view, then the form, or the error view while no lab could be loaded.
// Answers that arrive after the form has gone are dropped.

#include "backend/multipartform.h"
#include "domain/jsonvalues.h"
#include "domain/lab.h"
#include "shell/common/screenstate.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <optional>

class LabFormTest;

namespace halvo {

// One segment of the step indicator.
struct LabFormStep {
    Q_GADGET
    QML_VALUE_TYPE(labFormStep)
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(QString icon MEMBER icon FINAL)
    Q_PROPERTY(bool reached MEMBER reached FINAL)
    Q_PROPERTY(bool done MEMBER done FINAL)
    Q_PROPERTY(bool current MEMBER current FINAL)
    Q_PROPERTY(bool last MEMBER last FINAL)

public:
    QString name;
    QString icon; // lucide name
    bool reached = false; // at most the current step
    bool done = false; // below the current step
    bool current = false;
    bool last = false;
    bool operator==(const LabFormStep &) const = default;
};

// The card of one document type on the Documents step: what it shows and which actions it offers.
struct LabDocumentCard {
    Q_GADGET
    QML_VALUE_TYPE(labDocumentCard)
    Q_PROPERTY(QString slug MEMBER slug FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(bool mandatory MEMBER mandatory FINAL)
    Q_PROPERTY(bool hasFile MEMBER hasFile FINAL)
    Q_PROPERTY(QString fileName MEMBER fileName FINAL)
    Q_PROPERTY(bool canView MEMBER canView FINAL)
    Q_PROPERTY(bool verified MEMBER verified FINAL)
    Q_PROPERTY(bool canUpload MEMBER canUpload FINAL)
    Q_PROPERTY(QString uploadLabel MEMBER uploadLabel FINAL)
    Q_PROPERTY(bool canRemove MEMBER canRemove FINAL)
    Q_PROPERTY(bool locked MEMBER locked FINAL)
    Q_PROPERTY(bool missing MEMBER missing FINAL)

public:
    QString slug;
    QString title;
    bool mandatory = false;
    bool hasFile = false;
    QString fileName; // empty when the document has none
    bool canView = false; // stored with the lab (has an id)
    bool verified = false;
    bool canUpload = false; // not verified and allowed
    QString uploadLabel; // "Upload" or "Re-upload"
    bool canRemove = false; // has a file that is not stored yet
    bool locked = false; // upload not allowed
    bool missing = false; // mandatory without a file
    bool operator==(const LabDocumentCard &) const = default;
};

class LabFormState : public halvo::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    // Empty in create mode; set once, before load().
    Q_PROPERTY(QString labId READ labId WRITE setLabId NOTIFY modeChanged FINAL)
    // The location the router goes to after a save (the page's choice).
    Q_PROPERTY(QString successLocation READ successLocation WRITE setSuccessLocation NOTIFY modeChanged FINAL)
    Q_PROPERTY(bool editing READ editing NOTIFY modeChanged FINAL)
    // The edited lab's page: "/labs/" and the encoded id.
    Q_PROPERTY(QString labPageLocation READ labPageLocation NOTIFY modeChanged FINAL)
    Q_PROPERTY(bool wide READ wide NOTIFY layoutChanged FINAL)
    Q_PROPERTY(QColor documentsAccent READ documentsAccent CONSTANT FINAL)
    Q_PROPERTY(QColor locationAccent READ locationAccent CONSTANT FINAL)
    Q_PROPERTY(QString title READ title NOTIFY modeChanged FINAL)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY modeChanged FINAL)
    Q_PROPERTY(QString headerIcon READ headerIcon NOTIFY modeChanged FINAL)
    Q_PROPERTY(QString loadErrorTitle READ loadErrorTitle CONSTANT FINAL)

    Q_PROPERTY(int currentStep READ currentStep NOTIFY stepChanged FINAL)
    Q_PROPERTY(QVariantList steps READ stepList NOTIFY stepChanged FINAL)
    Q_PROPERTY(bool showsPrevious READ showsPrevious NOTIFY stepChanged FINAL)
    Q_PROPERTY(bool onLastStep READ onLastStep NOTIFY stepChanged FINAL)
    // Whether the last move slides (Next and Previous) or jumps (the indicator).
    Q_PROPERTY(bool slides READ slides NOTIFY stepChanged FINAL)

    Q_PROPERTY(QString name READ name WRITE setName NOTIFY fieldsChanged FINAL)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY fieldsChanged FINAL)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY fieldsChanged FINAL)
    Q_PROPERTY(QString address1 READ address1 WRITE setAddress1 NOTIFY fieldsChanged FINAL)
    Q_PROPERTY(QString address2 READ address2 WRITE setAddress2 NOTIFY fieldsChanged FINAL)
    Q_PROPERTY(QString city READ city WRITE setCity NOTIFY fieldsChanged FINAL)
    Q_PROPERTY(QString state READ state WRITE setState NOTIFY fieldsChanged FINAL)
    Q_PROPERTY(QString country READ country WRITE setCountry NOTIFY fieldsChanged FINAL)
    Q_PROPERTY(QString pinCode READ pinCode WRITE setPinCode NOTIFY fieldsChanged FINAL)
    Q_PROPERTY(QString nameError READ nameError NOTIFY errorsChanged FINAL)
    Q_PROPERTY(QString emailError READ emailError NOTIFY errorsChanged FINAL)
    Q_PROPERTY(QString phoneError READ phoneError NOTIFY errorsChanged FINAL)
    Q_PROPERTY(QString address1Error READ address1Error NOTIFY errorsChanged FINAL)
    Q_PROPERTY(QString cityError READ cityError NOTIFY errorsChanged FINAL)
    Q_PROPERTY(QString stateError READ stateError NOTIFY errorsChanged FINAL)
    Q_PROPERTY(QString countryError READ countryError NOTIFY errorsChanged FINAL)
    Q_PROPERTY(QString pinCodeError READ pinCodeError NOTIFY errorsChanged FINAL)
    // Beside Submit after it found fields in error: the steps that hold them.
    Q_PROPERTY(QString submitProblem READ submitProblem NOTIFY errorsChanged FINAL)

    Q_PROPERTY(QVariantList documentCards READ documentCardList NOTIFY documentsChanged FINAL)
    Q_PROPERTY(bool hasLocation READ hasLocation NOTIFY locationChanged FINAL)
    Q_PROPERTY(QString locationText READ locationText NOTIFY locationChanged FINAL)

public:
    // The nine texts, in the order of the steps.
    enum Field { Name, Email, Phone, Address1, Address2, City, State, Country, PinCode, FieldCount };

    static constexpr int stepCount = 4;
    // The file picker's channel and the extensions a document may have.
    static constexpr const char *kFilePickerChannel = "halvo/file_picker";

    explicit LabFormState(QObject *parent = nullptr);

    QString labId() const { return m_labId; }
    void setLabId(const QString &id);
    QString successLocation() const { return m_successLocation; }
    void setSuccessLocation(const QString &location);
    bool editing() const { return !m_labId.isEmpty(); }
    QString title() const;
    QString subtitle() const;
    QString headerIcon() const;
    QString labPageLocation() const;
    bool wide() const;
    static QColor documentsAccent();
    static QColor locationAccent();

    // The form; in edit mode the loading view until the lab is in, or the failure without it.
    ContentArea settledArea() const override;
    static QString loadErrorTitle() { return QStringLiteral("Couldn't load lab"); }

    int currentStep() const { return m_step; }
    QList<LabFormStep> steps() const;
    QVariantList stepList() const;
    bool showsPrevious() const { return m_step > 0; }
    bool onLastStep() const { return m_step == stepCount - 1; }
    bool slides() const { return m_slides; }

    QString text(Field field) const { return m_texts.at(field); }
    void setText(Field field, const QString &text);
    QString error(Field field) const { return m_errors.at(field); }
    QString name() const { return text(Name); }
    void setName(const QString &t) { setText(Name, t); }
    QString email() const { return text(Email); }
    void setEmail(const QString &t) { setText(Email, t); }
    QString phone() const { return text(Phone); }
    void setPhone(const QString &t) { setText(Phone, t); }
    QString address1() const { return text(Address1); }
    void setAddress1(const QString &t) { setText(Address1, t); }
    QString address2() const { return text(Address2); }
    void setAddress2(const QString &t) { setText(Address2, t); }
    QString city() const { return text(City); }
    void setCity(const QString &t) { setText(City, t); }
    QString state() const { return text(State); }
    void setState(const QString &t) { setText(State, t); }
    QString country() const { return text(Country); }
    void setCountry(const QString &t) { setText(Country, t); }
    QString pinCode() const { return text(PinCode); }
    void setPinCode(const QString &t) { setText(PinCode, t); }
    QString nameError() const { return error(Name); }
    QString emailError() const { return error(Email); }
    QString phoneError() const { return error(Phone); }
    QString address1Error() const { return error(Address1); }
    QString cityError() const { return error(City); }
    QString stateError() const { return error(State); }
    QString countryError() const { return error(Country); }
    QString pinCodeError() const { return error(PinCode); }
    QString submitProblem() const;

    const std::optional<Lab> &loadedLab() const { return m_lab; }
    const QList<DocumentType> &documentTypes() const { return m_types; }
    const QList<Document> &documents() const { return m_documents; }
    std::optional<double> latitude() const { return m_latitude; }
    std::optional<double> longitude() const { return m_longitude; }
    bool hasLocation() const { return m_latitude && m_longitude; }
    QString locationText() const;

    QList<LabDocumentCard> documentCards() const;
    QVariantList documentCardList() const;
    // The first working document of the type, or an empty one.
    Document documentOf(const DocumentType &type) const;
    bool isUploadAllowed(const DocumentType &type) const;

    // Runs every field's rule and shows the messages; true when all pass.
    bool validateFields();
    // The documents and location check's text; empty when nothing is missing.
    QString additionalFieldsProblem() const;
    // The lab record sent by Submit, and its body.
    Lab buildLab() const;
    Json body() const;
    // The upload form of a picked file; throws when it cannot be read.
    static MultipartForm uploadForm(const QString &path);

    // The error view's "Try again".
    void reload() override;
    Q_INVOKABLE void nextStep();
    Q_INVOKABLE void previousStep();
    // A tap on a step's indicator: in create mode only a step already reached; true when it jumps.
    Q_INVOKABLE bool selectStep(int index);
    Q_INVOKABLE void submit() { _submitForm(); }
    // The same, as a task that ends with the save.
    QCoro::Task<> submitForm() { return _submitForm(); }
    Q_INVOKABLE void uploadDocument(const QString &slug) { _uploadDocument(slug); }
    Q_INVOKABLE void removeDocument(const QString &slug);
    Q_INVOKABLE void viewDocument(const QString &slug);
    Q_INVOKABLE void pickLocation() { _pickLocation(); }

signals:
    void modeChanged();
    void layoutChanged();
    void stepChanged();
    // An indicator tap: the pages jump there at once (Next and Previous slide).
    void jumpRequested(int index);
    void fieldsChanged();
    void errorsChanged();
    void documentsChanged();
    void locationChanged();
    // The lab was saved; the router has gone to the success location.
    void saved();

private:
    friend class ::LabFormTest;

    // The page is shown: in edit mode the lab is fetched, then (both modes) the document types.
    void firstLoad() override;
    QCoro::Task<> _fetchLabDetails();
    QCoro::Task<> _fetchDocumentTypes();
    QCoro::Task<> _submitForm();
    QCoro::Task<> _uploadDocument(QString slug);
    QCoro::Task<> _viewDocument(QString fileId, QString fileName);
    QCoro::Task<> _pickLocation();
    QCoro::Task<> save(Json body);
    void setStep(int step, bool slides);
    void fillFrom(const Lab &lab);

    QString m_labId;
    QString m_successLocation;
    int m_step = 0;
    bool m_slides = true;
    std::optional<Lab> m_lab;
    std::array<QString, FieldCount> m_texts;
    std::array<QString, FieldCount> m_errors;
    std::optional<double> m_latitude;
    std::optional<double> m_longitude;
    QList<DocumentType> m_types;
    QList<Document> m_documents;

    bool _isUploadAllowed(const DocumentType &type) const;
    void _nextStep();
    void _previousStep();
    bool _validateAdditionalFields();
};

} // namespace halvo
