list(APPEND VANTREL_SOURCES
    remote/acces_distant_controleur.cpp remote/acces_distant_controleur.h
    remote/actions_distantes.cpp
    remote/client_relais.cpp remote/client_relais.h
    remote/controleur_distant.cpp remote/controleur_distant.h
    remote/distant.h
    remote/paire_wireguard.cpp
    remote/proposition_acces.cpp remote/proposition_acces.h
    remote/reference_distante.cpp
    remote/reponses_relais.cpp remote/reponses_relais.h
    remote/routeur_distant.cpp remote/routeur_distant.h
    remote/script_distant.cpp remote/script_distant.h
    remote/script_distant_controleur.cpp remote/script_distant_controleur.h
)

list(APPEND VANTREL_QML
    remote/AccesDistantPage.qml
    remote/ScriptDistantPage.qml
    remote/SectionAccesDistant.qml
)
