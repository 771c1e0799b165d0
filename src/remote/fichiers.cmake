list(APPEND VANTREL_SOURCES
    remote/distant.h
    remote/paire_wireguard.cpp
    remote/reference_distante.cpp
    remote/routeur_distant.cpp remote/routeur_distant.h
)
