list(APPEND VANTREL_SOURCES
    sites/avertissement_appareil.cpp sites/avertissement_appareil.h
    sites/client_zone.cpp sites/client_zone.h
    sites/donnees.cpp sites/donnees.h
    sites/recettes_zones.cpp sites/recettes_zones.h
    sites/routeur.cpp sites/routeur.h
    sites/routeur_demonstration.cpp sites/routeur_demonstration.h
    sites/site_edit_controleur.cpp sites/site_edit_controleur.h
    sites/sites_controleur.cpp sites/sites_controleur.h
    sites/zone_qml.cpp sites/zone_qml.h
)

list(APPEND VANTREL_QML
    sites/BandeauRecettes.qml
    sites/CarteZone.qml
    sites/SiteEditPage.qml
    sites/SitesPage.qml
)
