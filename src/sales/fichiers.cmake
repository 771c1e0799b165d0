list(APPEND VANTREL_SOURCES
    sales/repartition.cpp sales/repartition.h
    sales/totaux.cpp sales/totaux.h
)

list(APPEND VANTREL_QML
    sales/Histogramme.qml
    sales/LigneRepartition.qml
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
