list(APPEND VANTREL_SOURCES
    app/adaptatif.cpp app/adaptatif.h
    app/argent.cpp app/argent.h
    app/attendre_signal.h
    app/attente.h
    app/coffre.cpp app/coffre.h
    app/couleurs/hct.cpp app/couleurs/hct.h
    app/couleurs/schema.cpp app/couleurs/schema.h
    app/demarrage.cpp app/demarrage.h
    app/dossier_depart.cpp app/dossier_depart.h
    app/fenetre_principale.cpp app/fenetre_principale.h
    app/file_attente.cpp app/file_attente.h
    app/home_controleur.cpp app/home_controleur.h
    app/instance_processus.h
    app/instance_unique.cpp app/instance_unique.h
    app/kit_natif.cpp app/kit_natif.h
    app/lecture_json.cpp app/lecture_json.h
    app/liens.cpp app/liens.h
    app/ligne_de_commande.cpp app/ligne_de_commande.h
    app/modele_lignes.cpp app/modele_lignes.h
    app/progression.cpp app/progression.h
    app/rendu.cpp app/rendu.h
    app/palette_theme.cpp app/palette_theme.h
    app/portail_controleur.cpp app/portail_controleur.h
    app/responsive.h
    app/tache.h
    app/store.cpp app/store.h
    app/teinte.cpp app/teinte.h
    app/theme_controleur.cpp app/theme_controleur.h
)
# La version du projet n'entre que dans ce fichier : la changer ne recompile que lui.
set_source_files_properties(app/ligne_de_commande.cpp PROPERTIES
    COMPILE_DEFINITIONS VANTREL_VERSION="${PROJECT_VERSION}")

set(_singletons app/kit/Kit.qml app/kit/Navigation.qml)
set_source_files_properties(${_singletons} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)

list(APPEND VANTREL_QML
    app/AideClavier.qml
    app/BarreOnglets.qml
    app/FeuilleRaccourcis.qml
    app/HomePage.qml
    app/OngletDiffere.qml
    app/Portail.qml
    app/RailOnglets.qml
    app/VantrelApp.qml
    ${_singletons}
    app/kit/AnneauFocus.qml
    app/kit/Avis.qml
    app/kit/Boite.qml
    app/kit/Bouton.qml
    app/kit/BandeauRouteur.qml
    app/kit/BarreTitre.qml
    app/kit/BoutonFlottant.qml
    app/kit/BoutonIcone.qml
    app/kit/BoutonPrincipal.qml
    app/kit/BoutonSecondaire.qml
    app/kit/BoutonTexte.qml
    app/kit/CarteExplication.qml
    app/kit/CarteTicket.qml
    app/kit/ChampCode.qml
    app/kit/ChampTexte.qml
    app/kit/ColonneCentree.qml
    app/kit/ColonnesTableau.qml
    app/kit/DialogueConfirmation.qml
    app/kit/DialogueProgres.qml
    app/kit/Ecran.qml
    app/kit/EnteteTableau.qml
    app/kit/Erreur.qml
    app/kit/FeuilleBas.qml
    app/kit/GrandeTuile.qml
    app/kit/GrilleAdaptative.qml
    app/kit/GrosBouton.qml
    app/kit/Icone.qml
    app/kit/LigneInfo.qml
    app/kit/LigneInterrupteur.qml
    app/kit/Liste.qml
    app/kit/LogoHalvory.qml
    app/kit/Question.qml
    app/kit/RangeeTableau.qml
    app/kit/RaccourciActualiser.qml
    app/kit/RaccourciEchap.qml
    app/kit/RaccourciNouveau.qml
    app/kit/RaccourciRecherche.qml
    app/kit/Section.qml
    app/kit/SuiviFocus.qml
    app/kit/TableauSimple.qml
    app/kit/Voile.qml
    app/kit/Titre.qml
    app/kit/TuileReglage.qml
    app/kit/Toast.qml
)

list(APPEND VANTREL_IMAGES
    app/images/logo.png
    app/images/marque.png
)
