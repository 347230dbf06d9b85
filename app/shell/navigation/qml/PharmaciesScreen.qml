import Halvo

RouteFacilityPage {
    objectName: "PharmaciesScreen"
    kind: FacilityScreenState.Pharmacies
}
