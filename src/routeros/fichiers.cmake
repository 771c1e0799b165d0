list(APPEND VANTREL_SOURCES
    routeros/bilan_lot.cpp routeros/bilan_lot.h
    routeros/byte_reader.cpp routeros/byte_reader.h
    routeros/erreurs.cpp routeros/erreurs.h
    routeros/infos_routeur.cpp routeros/infos_routeur.h
    routeros/lecture_phrase.cpp routeros/lecture_phrase.h
    routeros/ligne.cpp routeros/ligne.h
    routeros/protocole.cpp routeros/protocole.h
    routeros/routeros_client.cpp routeros/routeros_client.h
    routeros/routeros_commands.cpp routeros/routeros_commands.h
)
