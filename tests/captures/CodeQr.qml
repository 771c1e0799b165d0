import QtQuick
import QtQuick.Controls.Material
import Vantrel
import VantrelDemo

// Le code QR de connexion sur la zone de démonstration : ses réglages, option allumée (adresse
// proposée par le hotspot, http-pap absent et l'offre de l'ajouter), puis la feuille d'exemple du
// modèle élégant, chaque ticket avec son code.
Item {
    id: capture

    property int pages: 2
    property int page: 0
    property var feuille: null
    readonly property var zone: ({ id: "zone-demo", nom: "Akwa Nord", hote: "127.0.0.1",
                                   port: 8728, telephone: "699 00 00 00" })

    // Les couleurs des contrôles que la fenêtre de l'application donne à ses écrans.
    Material.accent: Theme.primary

    Component.onCompleted: ZoneDemo.ouvrir()

    function trouver(element, nom) {
        if (element.objectName === nom)
            return element
        for (let i = 0; i < element.children.length; ++i) {
            const trouve = trouver(element.children[i], nom)
            if (trouve)
                return trouve
        }
        return null
    }

    Connections {
        target: ZoneDemo

        function onOuverteChanged() {
            if (ZoneDemo.ouverte)
                chargeur.active = true
        }
    }

    Loader {
        id: chargeur

        anchors.fill: parent
        active: false
        sourceComponent: capture.page === 0 ? composantReglages : composantFeuille
    }

    Component {
        id: composantReglages

        // Plus haute que la fenêtre : la section du code QR est remontée en haut de l'écran.
        Item {
            ReglagesSitePage {
                id: reglages

                width: parent.width
                height: 4200
                zone: capture.zone
                donnees: ZoneDemo.donnees

                Component.onCompleted: {
                    controleur.modele = 1
                    controleur.codeQr = true
                }
            }
            Timer {
                running: true
                interval: 300
                onTriggered: {
                    const section = capture.trouver(reglages, "sectionCodeQr")
                    section.ouverte = true
                    reglages.y = -(section.mapToItem(reglages, 0, 0).y - 16)
                }
            }
        }
    }

    Component {
        id: composantFeuille

        Item {
            ReglagesSiteControleur {
                id: reglages

                zone: capture.zone
                onFeuilleExemple: document => capture.feuille = document
                Component.onCompleted: {
                    modele = 1
                    codeQr = true
                    adressePortail = "login.wifi"
                    apercu()
                }
            }
            Loader {
                anchors.fill: parent
                active: capture.feuille !== null
                sourceComponent: ApercuPdfPage {
                    document: capture.feuille
                    nomFichier: "apercu-tickets.pdf"
                    nombreTickets: 32
                }
            }
        }
    }
}
