import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Vantrel

// Galerie des blocs partagés, pour les captures d'écran (ce n'est pas un écran de
// l'application).
Rectangle {
    id: galerie

    property int pages: 4
    property int page: 0

    color: Theme.surface
    Material.theme: Theme.sombre ? Material.Dark : Material.Light
    Material.accent: Theme.primary
    Material.foreground: Theme.onSurface

    // Page 3 : la confirmation et le message bref, une fois la fenêtre là.
    Timer {
        running: galerie.page === 2 && galerie.Window.window !== null
        interval: 10
        onTriggered: {
            Kit.confirmer(galerie, "Supprimer la zone ?",
                          "La zone « Marché central » et ses réglages seront effacés de cet appareil.")
            Kit.toast(galerie, "Connexion réussie : MikroTik hAP ac²")
        }
    }

    // Page 4 : une feuille du bas.
    FeuilleBas {
        visible: galerie.page === 3

        Titre {
            width: parent.width
            texte: "Forfait « 1 jour »"
        }
        LigneInfo {
            width: parent.width
            libelle: "Prix"
            valeur: Kit.argent(500) + " F"
        }
        LigneInfo {
            width: parent.width
            libelle: "Validité"
            valeur: "1 jour"
        }
        BoutonPrincipal {
            width: parent.width
            libelle: "Créer des tickets"
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: colonne.implicitHeight + 48
        clip: true

        ColonneCentree {
            id: colonne

            x: 24
            y: 24
            width: galerie.width - 48
            largeurMax: 1000

            RowLayout {
                Layout.fillWidth: true
                spacing: 16

                LogoHalvory {
                    hauteur: 26
                }
                Item {
                    Layout.fillWidth: true
                }
                LogoHalvory {
                    hauteur: 30
                    marqueSeule: true
                }
            }

            // Page 1 : saisie, boutons, lignes.
            ColumnLayout {
                visible: galerie.page === 0
                Layout.fillWidth: true
                spacing: 16

                Titre {
                    Layout.fillWidth: true
                    texte: "Nouvelle zone"
                    BoutonIcone {
                        icone: "delete"
                        infobulle: "Supprimer"
                        couleur: Theme.rouge
                    }
                }
                ChampTexte {
                    Layout.fillWidth: true
                    libelle: "Nom de la zone WiFi"
                    aide: "Ce nom sera imprimé sur les tickets"
                    indication: "ex : M-R WIFI ZONE"
                }
                ChampTexte {
                    id: motDePasse

                    Layout.fillWidth: true
                    libelle: "Mot de passe"
                    icone: "lock"
                    texte: "routeur2024"
                    masque: true
                    reveler: () => masque = !masque
                }
                ChampCode {
                    Layout.alignment: Qt.AlignHCenter
                    texte: "4821"
                }
                BoutonPrincipal {
                    Layout.fillWidth: true
                    libelle: "Enregistrer"
                }
                BoutonPrincipal {
                    Layout.fillWidth: true
                    libelle: "Enregistrer"
                    occupe: true
                }
                GrosBouton {
                    Layout.fillWidth: true
                    icone: "confirmation_number"
                    libelle: "Créer des tickets"
                    couleur: Theme.orange
                }
                Erreur {
                    Layout.fillWidth: true
                    message: "Connexion impossible : le routeur ne répond pas (délai dépassé)."
                }
                Avis {
                    Layout.fillWidth: true
                    ton: Avis.Succes
                    texte: "Connecte a \"MikroTik\" — hAP ac^2 RouterOS 7.16.2"
                }
                Avis {
                    Layout.fillWidth: true
                    ton: Avis.Avertissement
                    icone: "lock_open"
                    texte: "Le trousseau du système est indisponible : vos zones et les mots de passe des routeurs sont enregistrés sans protection sur cet ordinateur."
                }
                BandeauRouteur {
                    Layout.fillWidth: true
                    dateHeure: "16/12/2026 10:42"
                    carte: "hAP ac²"
                    version: "7.14.3"
                    uptime: "3j 4h 12m"
                    cpu: "7"
                }
                BandeauRouteur {
                    Layout.fillWidth: true
                    dateHeure: "16/12/2026 10:42"
                }
                LigneInfo {
                    Layout.fillWidth: true
                    libelle: "Ventes du jour"
                    valeur: Kit.argent(1234567) + " F"
                }
                LigneInfo {
                    Layout.fillWidth: true
                    libelle: "Tickets en stock"
                    valeur: "148"
                }
            }

            // Page 2 : tuiles, tableau, sections, tickets.
            ColumnLayout {
                visible: galerie.page === 1
                Layout.fillWidth: true
                spacing: 16

                GrilleAdaptative {
                    Layout.fillWidth: true
                    largeurTuile: 236

                    GrandeTuile {
                        icone: "payments"
                        valeur: Kit.argent(45500)
                        unite: "F"
                        legende: "Ventes du jour"
                        couleur: Theme.vert
                        agir: () => {}
                    }
                    GrandeTuile {
                        icone: "wifi"
                        valeur: "12"
                        legende: "Connectés maintenant"
                        couleur: Theme.cyan
                    }
                    GrandeTuile {
                        icone: "confirmation_number"
                        valeur: "148"
                        legende: "Tickets en stock, tous forfaits confondus"
                        couleur: Theme.orange
                    }
                    GrandeTuile {
                        icone: "calendar_month"
                        valeur: Kit.argent(1250000)
                        unite: "FCFA"
                        legende: "Ventes du mois"
                        couleur: Theme.violet
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: graphique.implicitHeight + 32
                    radius: Theme.rayon
                    color: Theme.surfaceContainerLow

                    Histogramme {
                        id: graphique

                        anchors.fill: parent
                        anchors.margins: 16
                        hauteurTotale: 150
                        formateur: Kit.kilo
                        barres: [{ libelle: "Jeu", valeur: 0 }, { libelle: "Ven", valeur: 500 },
                            { libelle: "Sam", valeur: 12500 }, { libelle: "Dim", valeur: 9000 },
                            { libelle: "Lun", valeur: 1000 }, { libelle: "Mar", valeur: 4200 },
                            { libelle: "Mer", valeur: 7600 }]
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 12

                    Repeater {
                        model: [["1 jour  —  21 ticket(s)", 10500, "#12B76A"],
                            ["1 semaine  —  4 ticket(s)", 10000, "#2E7CF6"],
                            ["1 heure  —  34 ticket(s)", 6800, "#F79009"]]

                        LigneRepartition {
                            required property var modelData

                            Layout.fillWidth: true
                            libelle: modelData[0]
                            valeur: Kit.argent(modelData[1]) + " F"
                            fraction: modelData[1] / 27300
                            couleur: modelData[2]
                        }
                    }
                }
                TableauSimple {
                    Layout.fillWidth: true
                    largeurMin: 520
                    entetes: ["Forfait", "Prix", "Vendus", "Montant"]
                    lignes: [["1 heure", "200 F", "34", "6 800 F"],
                             ["1 jour", "500 F", "21", "10 500 F"],
                             ["1 semaine", "2 500 F", "4", "10 000 F"]]
                }
                Section {
                    Layout.fillWidth: true
                    titre: "Impression"
                    icone: "print"
                    resume: "Modèle détaillé · 3 colonnes · couleur d'accent"
                    ouverte: true

                    LigneInfo {
                        Layout.fillWidth: true
                        libelle: "Tickets par feuille"
                        valeur: "30"
                    }
                }
                Section {
                    Layout.fillWidth: true
                    titre: "Thème"
                    icone: "palette"
                    resume: "Vert Sahel · Sombre"
                }
                CarteTicket {
                    Layout.fillWidth: true
                    code: "K7M2Q9"
                    forfait: "1 jour"
                    extra: "Lot du 16/12"
                    statut: "Neuf"
                    couleur: Theme.orange
                    supprimer: () => {}
                }
                CarteTicket {
                    Layout.fillWidth: true
                    code: "A4TR8Z"
                    forfait: "1 heure"
                    statut: "En service · expire le 17/12 à 10:42"
                    couleur: Theme.vert
                    occupe: true
                }
            }

            Item {
                visible: galerie.page >= 2
                Layout.fillWidth: true
                implicitHeight: 400
            }
        }
    }
}
