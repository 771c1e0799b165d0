list(APPEND VANTREL_SOURCES
    operations/actifs_controleur.cpp operations/actifs_controleur.h
    operations/affichage_code.cpp operations/affichage_code.h
    operations/groupes.cpp operations/groupes.h
    operations/impression_lot.cpp operations/impression_lot.h
    operations/lot.cpp operations/lot.h
    operations/session_controleur.cpp operations/session_controleur.h
    operations/tickets_controleur.cpp operations/tickets_controleur.h
)

list(APPEND VANTREL_QML
    operations/ActiveTab.qml
    operations/CarteLot.qml
    operations/DialogueCompteAdmin.qml
    operations/SessionPage.qml
    operations/VouchersTab.qml
)
