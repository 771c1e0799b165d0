list(APPEND VANTREL_SOURCES
    sales/archive_ventes.cpp sales/archive_ventes.h
    sales/repartition.cpp sales/repartition.h
    sales/totaux.cpp sales/totaux.h
    sales/ventes.cpp sales/ventes.h
    sales/export_ventes.cpp sales/export_ventes.h
    sales/ventes_controleur.cpp sales/ventes_controleur.h
)

list(APPEND VANTREL_QML
    sales/CarteVente.qml
    sales/Histogramme.qml
    sales/LigneRepartition.qml
    sales/VentesTab.qml
)

list(APPEND VANTREL_SOURCES
    sales/accueil_controleur.cpp sales/accueil_controleur.h
)

list(APPEND VANTREL_QML
    sales/AccueilTab.qml
    sales/CarrouselAnnonces.qml
    sales/FeuilleDetail.qml
    sales/ImageArrondie.qml
)
