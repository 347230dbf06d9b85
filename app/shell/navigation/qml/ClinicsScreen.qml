import Halvo

RouteFacilityPage {
    objectName: "ClinicsScreen"
    kind: FacilityScreenState.Clinics
}
