list(APPEND VANTREL_SOURCES
    sellers/fiches_vendeurs.cpp sellers/fiches_vendeurs.h
    sellers/vendeurs_controleur.cpp sellers/vendeurs_controleur.h
)

list(APPEND VANTREL_QML
    sellers/CarteVendeur.qml
    sellers/DialogueVendeur.qml
    sellers/VendeursTab.qml
)
