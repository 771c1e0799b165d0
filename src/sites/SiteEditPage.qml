import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vantrel

// La fiche d'une zone : nouvelle ou à modifier, avec le test de connexion.
Ecran {
    id: page

    // L'identifiant de la zone, vide pour une nouvelle ; « testerAuDebut » : la fiche s'ouvre
    // sur un certificat changé et le test part aussitôt, pour proposer la confiance.
    required property string zoneId
    property bool testerAuDebut: false
    readonly property alias controleur: controleur
    property bool masque: true
    // La proposition de l'accès à distance qui suit l'enregistrement d'une nouvelle zone.
    property bool enProposition: false

    signal ferme(bool change)
    // Pas de routeur sous la main : la liste ouvre la zone de démonstration à la place.
    signal demonstrationDemandee()

    // Entrée, depuis n'importe quel champ : « Enregistrer », s'il se laisse presser.
    validerFormulaire: () => boutonEnregistrer.presser()
    title: controleur.nouvelle ? "Nouvelle zone" : "Modifier la zone"

    SiteEditControleur {
        id: controleur

        zoneId: page.zoneId
        testerAuDebut: page.testerAuDebut
        onFerme: change => page.ferme(change)
        onNouvelleEnregistree: zoneId => page.proposerAccesDistant(zoneId)
    }

    PropositionAcces {
        id: proposition

        onPretes: joignable => Navigation.pile.push(joignable ? composantAcces : composantScript,
                                                    { donnees: proposition.donnees })
    }

    // L'enregistrement n'est fini qu'une fois la proposition déclinée ou son écran refermé.
    function proposerAccesDistant(zoneId) {
        page.enProposition = true
        Kit.confirmer(page, "Activer l'accès à distance maintenant ?",
                      "Vous pourrez gérer cette zone depuis n'importe où, même hors de son WiFi. "
                      + "Cela ne prend qu'un instant.", "Activer", "Plus tard")
            .then(oui => {
                if (oui)
                    proposition.joindre(zoneId)
                else
                    page.finirProposition()
            })
    }

    function finirProposition() {
        proposition.fermer()
        page.enProposition = false
        page.ferme(true)
    }

    function supprimer() {
        const ventes = controleur.ventesGardees
        Kit.confirmer(page, "Supprimer cette zone ?",
                      "Le routeur ne sera pas modifié, seule la fiche enregistrée ici sera effacée."
                      + (ventes > 0 ? " Les " + Kit.argent(ventes) + " ventes de cette zone gardées "
                                      + "sur cet ordinateur seront effacées aussi." : ""))
            .then(oui => {
                if (oui)
                    controleur.supprimer()
            })
    }

    function faireConfiance() {
        Kit.confirmer(page, "Faire confiance au nouveau certificat ?",
                      "Ne le faites que si vous avez changé vous-même le certificat du routeur.")
            .then(oui => {
                if (oui)
                    controleur.accepterCertificat()
            })
    }

    header: BarreTitre {
        titre: page.title
        retour: () => page.ferme(false)

        BoutonIcone {
            visible: !controleur.nouvelle
            icone: "delete"
            infobulle: "Supprimer"
            couleur: Theme.rouge
            onClicked: page.supprimer()
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: colonne.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColonneCentree {
            id: colonne

            x: 16
            y: 8
            width: parent.width - 32
            largeurMax: 640

            ChampTexte {
                Layout.fillWidth: true
                libelle: "Nom de la zone WiFi"
                aide: "Ce nom sera imprimé sur les tickets"
                indication: "ex : M-R WIFI ZONE"
                majuscules: true
                texte: controleur.nom
                onTexteChanged: controleur.nom = texte
            }
            ChampTexte {
                Layout.fillWidth: true
                libelle: "Adresse IP du routeur"
                indication: "192.168.88.1"
                texte: controleur.hote
                onTexteChanged: controleur.hote = texte
            }
            ChampTexte {
                Layout.fillWidth: true
                libelle: "Port"
                clavier: Qt.ImhDigitsOnly
                texte: controleur.port
                onTexteChanged: controleur.port = texte
            }
            ChampTexte {
                Layout.fillWidth: true
                libelle: "Utilisateur"
                texte: controleur.utilisateur
                onTexteChanged: controleur.utilisateur = texte
            }
            ChampTexte {
                Layout.fillWidth: true
                libelle: "Mot de passe"
                masque: page.masque
                reveler: () => page.masque = !page.masque
                valider: () => controleur.enregistrer()
                texte: controleur.motDePasse
                onTexteChanged: controleur.motDePasse = texte
            }

            LigneInterrupteur {
                Layout.leftMargin: 4
                titre: "Chiffrer avec TLS"
                sousTitre: "Port 8729"
                coche: controleur.tls
                onBascule: coche => controleur.tls = coche
            }

            ChampTexte {
                Layout.fillWidth: true
                libelle: "Téléphone affiche sur le ticket (facultatif)"
                clavier: Qt.ImhDialableCharactersOnly
                texte: controleur.telephone
                onTexteChanged: controleur.telephone = texte
            }

            Avis {
                Layout.fillWidth: true
                visible: controleur.message !== ""
                ton: controleur.messageOk ? Avis.Succes : Avis.Erreur
                texte: controleur.message
            }

            BoutonTexte {
                visible: controleur.certificatChange
                texte: "Faire confiance au nouveau certificat"
                couleur: Theme.rouge
                onClicked: page.faireConfiance()
            }

            BoutonSecondaire {
                Layout.fillWidth: true
                Layout.topMargin: 8
                icone: "network_check"
                libelle: "Tester la connexion"
                occupe: controleur.enTest
                onClicked: controleur.tester()
            }
            BoutonPrincipal {
                id: boutonEnregistrer

                Layout.fillWidth: true
                libelle: "Enregistrer"
                occupe: controleur.enEnregistrement || page.enProposition
                onClicked: controleur.enregistrer()
            }
            BoutonTexte {
                Layout.alignment: Qt.AlignHCenter
                visible: controleur.nouvelle
                icone: "play_circle_outline"
                texte: "Essayer avec un routeur de démonstration"
                onClicked: page.demonstrationDemandee()
            }
        }
    }

    Component {
        id: composantAcces

        AccesDistantPage {
            activerAuDebut: true
            onFerme: Navigation.pile.pop()
            StackView.onRemoved: Qt.callLater(page.finirProposition)
        }
    }

    Component {
        id: composantScript

        ScriptDistantPage {
            onFerme: Navigation.pile.pop()
            StackView.onRemoved: Qt.callLater(page.finirProposition)
        }
    }
}
