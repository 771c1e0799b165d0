list(APPEND VANTREL_SOURCES
    account/appel_service.cpp account/appel_service.h
    account/gestion_compte.cpp account/gestion_compte.h
    account/lecture_reponses.cpp account/lecture_reponses.h
    account/reglages_zone.cpp account/reglages_zone.h
    account/synchronisation_zones.cpp
    account/zone_serveur.cpp account/zone_serveur.h
)

# Le partage d'une zone et le code d'ouverture oublié.
list(APPEND VANTREL_SOURCES
    account/code_oublie_controleur.cpp account/code_oublie_controleur.h
    account/partage_controleur.cpp account/partage_controleur.h
    account/refus_compte.cpp account/refus_compte.h
    account/service_comptes.h
)

list(APPEND VANTREL_QML
    account/CodeOubliePage.qml
    account/PartagePage.qml
    account/SectionPartage.qml
)

# L'adresse du service n'entre que dans ce fichier : en changer ne recompile que lui.
set_source_files_properties(account/appel_service.cpp PROPERTIES
    COMPILE_DEFINITIONS "VANTREL_ADRESSE_SERVICE=\"${VANTREL_ADRESSE_SERVICE}\"")

# Les écrans du compte : connexion, inscription, mot de passe oublié, écran du compte.
list(APPEND VANTREL_SOURCES
    account/connexion_controleur.cpp account/connexion_controleur.h
    account/controleur_compte.cpp account/controleur_compte.h
    account/formulaire_inscription.cpp account/formulaire_inscription.h
    account/inscription_controleur.cpp account/inscription_controleur.h
    account/mon_compte_controleur.cpp account/mon_compte_controleur.h
    account/oubliee_controleur.cpp account/oubliee_controleur.h
)

list(APPEND VANTREL_QML
    account/AccueilComptePage.qml
    account/ConnexionPage.qml
    account/InscriptionPage.qml
    account/LigneInformation.qml
    account/MonComptePage.qml
    account/OublieePage.qml
    account/PageCompte.qml
)
