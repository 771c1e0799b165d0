list(APPEND VANTREL_SOURCES
    profiles/forfait_edit_controleur.cpp profiles/forfait_edit_controleur.h
)

list(APPEND VANTREL_QML
    profiles/ForfaitEditPage.qml
    profiles/PuceChoix.qml
    profiles/Question.qml
)
