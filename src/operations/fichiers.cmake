list(APPEND VANTREL_SOURCES
    operations/affichage_code.cpp operations/affichage_code.h
    operations/groupes.cpp operations/groupes.h
    operations/impression_lot.cpp operations/impression_lot.h
    operations/lot.cpp operations/lot.h
    operations/tickets_controleur.cpp operations/tickets_controleur.h
)

list(APPEND VANTREL_QML
    operations/CarteLot.qml
    operations/DialogueCompteAdmin.qml
    operations/VouchersTab.qml
)
