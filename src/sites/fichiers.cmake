list(APPEND VANTREL_SOURCES
    sites/routeur.cpp sites/routeur.h
)
