#pragma once

// The text forms of a caught failure, one place for every screen: "Exception: " and the message
// (an ApiError's own text form, which is the same), and the message a save shows for it, "An
// error occurred: " and that form.
//
//   } catch (const std::exception &e) {
//       qWarning().noquote() << "Error fetching configs:" << FailureText::exception(e);
//       FloatingMessage::show(m_view, FailureText::occurred(e), false);
//   }

#include <QString>

#include <exception>

namespace halvo::FailureText {

// "Exception: " followed by the failure's message.
QString exception(const std::exception &error);
// "An error occurred: " followed by exception(error).
QString occurred(const std::exception &error);
// The server's words when it refused the call (ApiError::refusal); empty for any other failure.
QString refusal(const std::exception &error);

} // namespace halvo::FailureText
