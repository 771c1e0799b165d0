list(APPEND VANTREL_SOURCES
    lock/delai_verrou.cpp lock/delai_verrou.h
    lock/empreinte_code.cpp lock/empreinte_code.h
    lock/nouveau_code.cpp lock/nouveau_code.h
    lock/verrou.cpp lock/verrou.h
)
