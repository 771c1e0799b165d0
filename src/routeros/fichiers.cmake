list(APPEND VANTREL_SOURCES
    routeros/ligne.cpp routeros/ligne.h
    routeros/protocole.cpp routeros/protocole.h
)
