list(APPEND VANTREL_SOURCES
    operations/actifs_controleur.cpp operations/actifs_controleur.h
    operations/session_controleur.cpp operations/session_controleur.h
)

list(APPEND VANTREL_QML
    operations/ActiveTab.qml
    operations/SessionPage.qml
)
