list(APPEND VANTREL_SOURCES
    lock/code_verrou_controleur.cpp lock/code_verrou_controleur.h
    lock/delai_verrou.cpp lock/delai_verrou.h
    lock/empreinte_code.cpp lock/empreinte_code.h
    lock/nouveau_code.cpp lock/nouveau_code.h
    lock/nouveau_code_controleur.cpp lock/nouveau_code_controleur.h
    lock/verrou.cpp lock/verrou.h
    lock/verrou_controleur.cpp lock/verrou_controleur.h
)

list(APPEND VANTREL_QML
    lock/ChampCodeMasque.qml
    lock/ProtectionPage.qml
    lock/ReglageVerrouPage.qml
    lock/SaisieNouveauCode.qml
    lock/SectionSecurite.qml
    lock/VerrouPage.qml
)
