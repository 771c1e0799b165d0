import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vantrel

// L'éditeur d'un forfait : quatre questions, le nom proposé, les options avancées.
Ecran {
    id: page

    // Le client du routeur et le forfait à modifier (rien pour un nouveau).
    required property RouterOsClient client
    required property var forfait
    readonly property alias controleur: controleur

    // Après un enregistrement ou une suppression réussis ; sinon l'écran est quitté sans rien.
    signal ferme(bool change)

    title: controleur.nouveau ? "Nouveau forfait" : "Forfait"
    validerFormulaire: () => boutonEnregistrer.presser()

    ForfaitEditControleur {
        id: controleur

        client: page.client
        forfait: page.forfait
        onFerme: page.ferme(true)
    }

    function supprimer() {
        Kit.confirmer(page, "Supprimer ce forfait ?",
                      "Les tickets qui l'utilisent ne fonctionneront plus.")
            .then(oui => {
                if (oui)
                    controleur.supprimer()
            })
    }

    header: BarreTitre {
        titre: page.title
        retour: () => page.ferme(false)

        BoutonIcone {
            visible: !controleur.nouveau
            icone: "delete"
            infobulle: "Supprimer"
            couleur: Theme.rouge
            onClicked: page.supprimer()
        }
    }

    // Une note sous un champ ou sous des puces.
    component Note: Text {
        Layout.fillWidth: true
        Layout.leftMargin: 4
        color: Theme.onSurfaceVariant
        font.pixelSize: 13
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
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

            Question {
                numero: "1"
                texte: "Combien ca coûte ?"
                teinte: "#12B76A"
            }
            ChampTexte {
                Layout.fillWidth: true
                libelle: "Prix (FCFA)"
                indication: "100"
                clavier: Qt.ImhDigitsOnly
                texte: controleur.prix
                onTexteChanged: controleur.prix = texte
            }
            Flow {
                Layout.fillWidth: true
                spacing: 8

                Repeater {
                    model: [100, 200, 500, 1000, 2000]

                    PuceChoix {
                        required property int modelData

                        libelle: modelData + " F"
                        teinte: "#12B76A"
                        choisie: controleur.prix.trim() === String(modelData)
                        onClicked: controleur.prix = String(modelData)
                    }
                }
            }

            Question {
                numero: "2"
                texte: "Le ticket dure combien de temps ?"
                teinte: "#2E7CF6"
            }
            Note {
                text: "À partir de la première connexion du client, même s'il ne s'en sert pas."
            }
            Flow {
                Layout.fillWidth: true
                spacing: 8

                Repeater {
                    model: controleur.durees

                    PuceChoix {
                        required property var modelData

                        libelle: modelData.libelle
                        teinte: "#2E7CF6"
                        choisie: controleur.choixValidite === modelData.libelle
                        onClicked: controleur.choisirValidite(modelData.libelle)
                    }
                }
                PuceChoix {
                    libelle: "Autre..."
                    teinte: "#2E7CF6"
                    choisie: controleur.choixValidite === ""
                    onClicked: controleur.choisirValidite("")
                }
            }
            ChampTexte {
                Layout.fillWidth: true
                visible: controleur.choixValidite === ""
                libelle: "Durée personnalisée"
                aide: "h pour heures, d pour jours, w pour semaines"
                indication: "45d, 10h, 90m"
                texte: controleur.validiteLibre
                onTexteChanged: controleur.validiteLibre = texte
            }
            Note {
                visible: controleur.choixValidite === "" && text !== ""
                text: controleur.noteValidite
                color: controleur.validiteLue ? Theme.vert : Theme.rouge
            }

            Question {
                numero: "3"
                texte: "Quelle vitesse ?"
                teinte: "#F79009"
            }
            Flow {
                Layout.fillWidth: true
                spacing: 8

                Repeater {
                    model: controleur.vitesses

                    PuceChoix {
                        required property var modelData

                        libelle: modelData.libelle
                        teinte: "#F79009"
                        choisie: controleur.choixVitesse === modelData.libelle
                        onClicked: controleur.choisirVitesse(modelData.libelle)
                    }
                }
                PuceChoix {
                    libelle: "Autre..."
                    teinte: "#F79009"
                    choisie: controleur.choixVitesse === ""
                    onClicked: controleur.choisirVitesse("")
                }
            }
            Note {
                visible: controleur.choixVitesse !== ""
                text: controleur.debitChoisi
            }
            ChampTexte {
                Layout.fillWidth: true
                visible: controleur.choixVitesse === ""
                libelle: "Débit personnalisé"
                aide: "Envoi / réception. Laisser vide pour illimité."
                indication: "2M/10M"
                texte: controleur.rateLibre
                onTexteChanged: controleur.rateLibre = texte
            }

            Question {
                numero: "4"
                texte: "Combien de téléphones a la fois ?"
                teinte: "#7A5AF8"
            }
            Flow {
                Layout.fillWidth: true
                spacing: 8

                Repeater {
                    model: [1, 2, 3, 5]

                    PuceChoix {
                        required property int modelData

                        libelle: String(modelData)
                        teinte: "#7A5AF8"
                        choisie: controleur.appareils === modelData
                        onClicked: controleur.appareils = modelData
                    }
                }
            }

            ChampTexte {
                Layout.fillWidth: true
                Layout.topMargin: 12
                libelle: "Nom du forfait"
                aide: "Rempli automatiquement, modifiable"
                texte: controleur.nom
                onTexteChanged: controleur.nom = texte
            }

            Section {
                id: avancees

                Layout.fillWidth: true
                titre: "Options avancées"
                icone: "tune"

                LigneInterrupteur {
                    titre: "Un seul téléphone par ticket"
                    sousTitre: "Le ticket se verrouillé sur le premier appareil"
                    coche: controleur.verrouMac
                    onBascule: coche => controleur.verrouMac = coche
                }
                Note {
                    text: "Expiration"
                }
                ComboBox {
                    id: choixMode

                    Layout.fillWidth: true
                    model: controleur.modes
                    currentIndex: controleur.mode
                    Accessible.name: "Expiration"
                    onActivated: indice => controleur.mode = indice
                }
                ChampTexte {
                    Layout.fillWidth: true
                    libelle: "Temps de connexion cumulé"
                    indication: "1h, 3h, 30m"
                    texte: controleur.dureeMax
                    onTexteChanged: controleur.dureeMax = texte
                }
                ChampTexte {
                    Layout.fillWidth: true
                    libelle: "Volume de données"
                    indication: "2G, 500M"
                    texte: controleur.volumeMax
                    onTexteChanged: controleur.volumeMax = texte
                }
            }

            Erreur {
                Layout.fillWidth: true
                visible: controleur.erreur !== ""
                message: controleur.erreur
            }

            BoutonPrincipal {
                id: boutonEnregistrer

                Layout.fillWidth: true
                Layout.topMargin: 8
                libelle: "Enregistrer"
                occupe: controleur.enEnregistrement
                onClicked: controleur.enregistrer()
            }
            Note {
                text: "L'application installe aussi sur le routeur la surveillance qui fait expirer les tickets automatiquement."
            }
        }
    }
}
