list(APPEND VANTREL_SOURCES
    hotspot/calendrier_local.cpp hotspot/calendrier_local.h
    hotspot/cles_mois.cpp hotspot/cles_mois.h
    hotspot/commentaires.cpp hotspot/commentaires.h
    hotspot/forfait.cpp hotspot/forfait.h
    hotspot/formats.cpp hotspot/formats.h
    hotspot/heure_murale.cpp hotspot/heure_murale.h
    hotspot/mode_expiration.cpp hotspot/mode_expiration.h
    hotspot/portail.cpp hotspot/portail.h
    hotspot/scripts.cpp hotspot/scripts.h
    hotspot/surveillance.cpp hotspot/surveillance.h
    hotspot/vente.cpp hotspot/vente.h
)
