list(APPEND VANTREL_SOURCES
    profiles/forfait_edit_controleur.cpp profiles/forfait_edit_controleur.h
    profiles/forfaits_controleur.cpp profiles/forfaits_controleur.h
)

list(APPEND VANTREL_QML
    profiles/CarteForfait.qml
    profiles/ForfaitEditPage.qml
    profiles/ForfaitsTab.qml
    profiles/PuceChoix.qml
)
