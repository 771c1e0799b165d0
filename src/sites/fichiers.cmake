list(APPEND VANTREL_SOURCES
    sites/donnees.cpp sites/donnees.h
    sites/home_controleur.cpp sites/home_controleur.h
    sites/routeur.cpp sites/routeur.h
    sites/site_edit_controleur.cpp sites/site_edit_controleur.h
    sites/sites_controleur.cpp sites/sites_controleur.h
)

list(APPEND VANTREL_QML
    sites/BarreOnglets.qml
    sites/CarteZone.qml
    sites/HomePage.qml
    sites/OngletEnAttente.qml
    sites/RailOnglets.qml
    sites/SiteEditPage.qml
    sites/SitesPage.qml
)
