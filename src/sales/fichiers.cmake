list(APPEND VANTREL_SOURCES
    sales/totaux.cpp sales/totaux.h
)
