list(APPEND VANTREL_SOURCES
    lock/delai_verrou.cpp lock/delai_verrou.h
    lock/nouveau_code.cpp lock/nouveau_code.h
)
