list(APPEND VANTREL_SOURCES
    sales/repartition.cpp sales/repartition.h
    sales/totaux.cpp sales/totaux.h
)

list(APPEND VANTREL_QML
    sales/Histogramme.qml
    sales/LigneRepartition.qml
)
