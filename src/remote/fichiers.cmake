list(APPEND VANTREL_SOURCES
    remote/actions_distantes.cpp
    remote/client_relais.cpp remote/client_relais.h
    remote/distant.h
    remote/paire_wireguard.cpp
    remote/reference_distante.cpp
    remote/routeur_distant.cpp remote/routeur_distant.h
)
