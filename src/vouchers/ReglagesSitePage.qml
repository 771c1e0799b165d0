import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

// Les réglages d'une zone : ses tickets imprimés, l'apparence de l'application et sa fiche.
// Chaque changement est écrit aussitôt : il n'y a rien à enregistrer en partant.
Ecran {
    id: page

    // La zone telle que l'accueil l'a ouverte, et ses données, que lisent les sections ajoutées.
    required property var zone
    required property Donnees donnees
    readonly property alias controleur: controleur
    readonly property int indiceTheme: Math.max(0, Math.min(ThemeControleur.themeIndex,
                                                             ThemeControleur.libelles.length - 1))

    signal ferme

    // La seule écriture de ces réglages sur le routeur : elle se confirme d'abord.
    function autoriserPap() {
        Kit.confirmer(page, "Autoriser http-pap ?",
                      "Le profil du serveur hotspot acceptera aussi le mot de passe envoyé en clair, "
                      + "celui que porte le lien du code QR. Rien d'autre ne change sur le routeur.",
                      "Autoriser")
            .then(oui => {
                if (oui)
                    controleur.autoriserPap()
            })
    }

    title: "Réglages"

    ReglagesSiteControleur {
        id: controleur

        zone: page.zone
        donnees: page.donnees
        onMessage: texte => Kit.toast(page, texte)
        onFeuilleExemple: (document, nomFichier, nombreTickets) => Navigation.pile.push(
                              composantApercu, {
                                  document: document,
                                  nomFichier: nomFichier,
                                  nombreTickets: nombreTickets
                              })
    }

    header: BarreTitre {
        titre: page.title
        retour: () => page.ferme()
    }

    // Une pastille de couleur ronde ; la choisie porte une coche blanche et un anneau.
    component Pastille: Bouton {
        id: pastille

        property color teinte
        property bool choisie
        property real diametre: 44

        implicitWidth: diametre
        implicitHeight: diametre
        Accessible.role: Accessible.RadioButton
        Accessible.checkable: true
        Accessible.checked: choisie

        background: Item {
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "transparent"
                border.width: 3
                border.color: Theme.onSurface
                visible: pastille.choisie
            }
            Rectangle {
                anchors.fill: parent
                anchors.margins: pastille.choisie ? 5 : 0
                radius: width / 2
                color: pastille.teinte
                // Un trait léger : la teinte la plus sombre se perd sinon sur le fond sombre.
                border.width: 1
                border.color: Theme.outlineVariant
                opacity: pastille.pressed ? 0.8 : 1
            }
        }
        contentItem: Icone {
            visible: pastille.choisie
            nom: "check"
            color: "white"
            taille: 20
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

            Section {
                objectName: "sectionModele"
                Layout.fillWidth: true
                titre: "Modèle de ticket"
                icone: "style"
                resume: controleur.resumeModele

                Repeater {
                    model: controleur.modeles

                    Bouton {
                        id: carte

                        required property var modelData
                        readonly property bool courant: controleur.modele === modelData.indice

                        Layout.fillWidth: true
                        implicitHeight: 86
                        text: modelData.nom
                        Accessible.role: Accessible.RadioButton
                        Accessible.description: modelData.description
                        Accessible.checkable: true
                        Accessible.checked: courant
                        onClicked: controleur.modele = modelData.indice

                        background: Rectangle {
                            radius: Theme.rayonPetit
                            color: carte.courant ? Qt.rgba(Theme.violet.r, Theme.violet.g,
                                                           Theme.violet.b, 0.1)
                                                 : Theme.surfaceContainerHigh
                            border.width: carte.courant ? 2 : 1
                            border.color: carte.courant ? Theme.violet : Theme.outlineVariant
                        }
                        contentItem: RowLayout {
                            spacing: 14

                            VignetteModele {
                                Layout.leftMargin: 10
                                modele: carte.modelData.indice
                                rangees: carte.modelData.rangees
                                colonnes: carte.modelData.colonnes
                                rouleau: carte.modelData.rouleau
                                couleur: controleur.palette[controleur.couleur]
                                codeQr: controleur.codeQr
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2

                                Text {
                                    Layout.fillWidth: true
                                    text: carte.modelData.nom
                                    color: Theme.onSurface
                                    font.pixelSize: 15
                                    font.weight: Font.Bold
                                    elide: Text.ElideRight
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: carte.modelData.description
                                    color: Theme.onSurfaceVariant
                                    font.pixelSize: 13
                                    wrapMode: Text.Wrap
                                }
                            }
                            Icone {
                                Layout.rightMargin: 12
                                nom: carte.courant ? "radio_button_checked"
                                                   : "radio_button_unchecked"
                                color: carte.courant ? Theme.violet : Theme.onSurfaceVariant
                            }
                        }
                    }
                }
            }

            Section {
                Layout.fillWidth: true
                titre: "Impression"
                icone: "print"
                resume: controleur.resumeImpression

                LigneInterrupteur {
                    titre: "Imprimer en couleur"
                    sousTitre: controleur.impressionCouleur ? "Nécessite une imprimante couleur"
                                                            : "Noir et blanc : imprimable partout"
                    icone: controleur.impressionCouleur ? "palette" : "contrast"
                    couleurIcone: controleur.impressionCouleur ? Theme.violet
                                                               : Theme.onSurfaceVariant
                    coche: controleur.impressionCouleur
                    onBascule: coche => controleur.impressionCouleur = coche
                }
            }

            Section {
                objectName: "sectionCouleur"
                Layout.fillWidth: true
                visible: controleur.impressionCouleur
                titre: "Couleur du ticket"
                icone: "colorize"
                resume: controleur.resumeCouleur

                // Six pastilles tiennent sur un téléphone ; la rangée défile si la place manque.
                Flickable {
                    Layout.fillWidth: true
                    implicitHeight: pastilles.implicitHeight
                    contentWidth: pastilles.implicitWidth
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    interactive: contentWidth > width
                    clip: true

                    Row {
                        id: pastilles

                        spacing: 12

                        Repeater {
                            model: controleur.palette

                            Pastille {
                                required property color modelData
                                required property int index

                                teinte: modelData
                                choisie: controleur.couleur === index
                                text: "Couleur " + (index + 1)
                                onClicked: controleur.couleur = index
                            }
                        }
                    }
                }
            }

            Section {
                Layout.fillWidth: true
                titre: "Logo imprimé sur le ticket"
                icone: "image"
                resume: controleur.resumeLogo

                Rectangle {
                    Layout.fillWidth: true
                    visible: controleur.imageLogo !== ""
                    implicitHeight: 70 + 24
                    radius: Theme.rayonPetit
                    color: "white"
                    border.color: Theme.outlineVariant
                    border.width: 1

                    Image {
                        anchors.centerIn: parent
                        width: parent.width - 24
                        height: 70
                        fillMode: Image.PreserveAspectFit
                        // Décodé à sa hauteur affichée en pixels de l'écran, pas à celle du
                        // fichier (un logo de 900 Kio peut faire des millions de pixels). La
                        // hauteur seule : avec les deux côtés, Qt décode assez grand pour couvrir
                        // la boîte, bien au-delà de ce qui est montré.
                        sourceSize.height: Math.ceil(height * Screen.devicePixelRatio)
                        asynchronous: true
                        source: controleur.imageLogo
                        Accessible.role: Accessible.Graphic
                        Accessible.name: "Logo"
                    }
                }
                // Sur l'ordinateur, le logo vient des images de l'utilisateur, pas d'un téléphone.
                TuileReglage {
                    text: controleur.aLogo ? "Changer de logo" : "Choisir un logo"
                    sousTitre: "Depuis les images de l'ordinateur"
                    icone: "add_photo_alternate"
                    onClicked: controleur.choisirLogo()
                }
                LigneInterrupteur {
                    visible: controleur.aLogo
                    titre: "Imprimer le logo"
                    coche: controleur.afficherLogo
                    onBascule: coche => controleur.afficherLogo = coche
                }
                TuileReglage {
                    visible: controleur.aLogo
                    text: "Retirer le logo"
                    icone: "delete"
                    couleurIcone: Theme.rouge
                    onClicked: controleur.retirerLogo()
                }
            }

            Section {
                Layout.fillWidth: true
                titre: "Ce qui apparaît sur le ticket"
                icone: "checklist"
                resume: controleur.resumeElements

                LigneInterrupteur {
                    compacte: true
                    titre: "Nom de la zone"
                    coche: controleur.afficherZone
                    onBascule: coche => controleur.afficherZone = coche
                }
                LigneInterrupteur {
                    compacte: true
                    titre: "Nom du forfait"
                    coche: controleur.afficherForfait
                    onBascule: coche => controleur.afficherForfait = coche
                }
                LigneInterrupteur {
                    compacte: true
                    titre: "Durée de connexion"
                    coche: controleur.afficherDuree
                    onBascule: coche => controleur.afficherDuree = coche
                }
                LigneInterrupteur {
                    compacte: true
                    titre: "Validité"
                    coche: controleur.afficherValidite
                    onBascule: coche => controleur.afficherValidite = coche
                }
                LigneInterrupteur {
                    compacte: true
                    titre: "Prix"
                    coche: controleur.afficherPrix
                    onBascule: coche => controleur.afficherPrix = coche
                }
                LigneInterrupteur {
                    compacte: true
                    titre: "Numéro de téléphone"
                    coche: controleur.afficherTelephone
                    onBascule: coche => controleur.afficherTelephone = coche
                }
            }

            Section {
                Layout.fillWidth: true
                titre: "Texte en bas du ticket"
                icone: "short_text"
                resume: controleur.resumePied

                // Le texte tel qu'il est tapé, espaces compris : chaque frappe est écrite.
                ChampTexte {
                    Layout.fillWidth: true
                    libelle: "Texte en bas du ticket"
                    indication: "Halvory Technologies"
                    aide: "Utilisé quand le numéro de téléphone est masque ou absent."
                    texte: controleur.piedDePage
                    onTexteChanged: controleur.piedDePage = texte
                }
            }

            Section {
                objectName: "sectionCodeQr"
                Layout.fillWidth: true
                titre: "Connexion par QR code"
                icone: "qr_code_2"
                resume: controleur.resumeCodeQr

                LigneInterrupteur {
                    titre: "QR code de connexion"
                    sousTitre: "Le client scanne son ticket et se connecte sans rien taper"
                    coche: controleur.codeQr
                    onBascule: coche => controleur.codeQr = coche
                }
                ChampTexte {
                    Layout.fillWidth: true
                    visible: controleur.codeQr
                    libelle: "Adresse de la page de connexion"
                    indication: "10.5.50.1 ou login.wifi"
                    aide: "Le nom DNS ou l'adresse du serveur hotspot, sans « http:// »."
                    texte: controleur.adressePortail
                    onTexteChanged: controleur.adressePortail = texte
                }
                Erreur {
                    Layout.fillWidth: true
                    visible: controleur.codeQr && message !== ""
                    message: controleur.erreurAdresse
                }
                Avis {
                    Layout.fillWidth: true
                    visible: controleur.codeQr && texte !== ""
                    ton: Avis.Avertissement
                    texte: controleur.avisPortail
                }
                GrosBouton {
                    Layout.fillWidth: true
                    visible: controleur.codeQr && controleur.papManquant
                    icone: "key"
                    libelle: "Autoriser http-pap sur le routeur"
                    couleur: Theme.violet
                    occupe: controleur.occupePortail
                    onClicked: page.autoriserPap()
                }
            }

            GrosBouton {
                Layout.fillWidth: true
                icone: "visibility"
                libelle: "Voir un exemple de feuille"
                couleur: Theme.bleu
                onClicked: controleur.apercu()
            }

            Section {
                Layout.fillWidth: true
                titre: "Apparence de l'application"
                icone: "dark_mode"
                resume: ThemeControleur.libelles[page.indiceTheme] + " · "
                        + (ThemeControleur.sombre ? "Sombre" : "Clair")

                LigneInterrupteur {
                    titre: "Mode sombre"
                    coche: ThemeControleur.sombre
                    onBascule: coche => ThemeControleur.sombre = coche
                }
                Text {
                    Layout.fillWidth: true
                    text: "Couleur de l'application"
                    color: Theme.onSurfaceVariant
                    font.pixelSize: 13
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Flickable {
                    Layout.fillWidth: true
                    implicitHeight: grainesTheme.implicitHeight
                    contentWidth: grainesTheme.implicitWidth
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    interactive: contentWidth > width
                    clip: true

                    Row {
                        id: grainesTheme

                        spacing: 12

                        Repeater {
                            model: controleur.grainesTheme

                            Pastille {
                                required property color modelData
                                required property int index

                                diametre: 42
                                teinte: modelData
                                choisie: page.indiceTheme === index
                                text: ThemeControleur.libelles[index]
                                onClicked: ThemeControleur.setIndex(index)
                            }
                        }
                    }
                }
            }

            // Les sections des autres sous-systèmes viennent ici, dans cet ordre : « Accès à
            // distance » (src/remote), « Partage » (src/account), « Sécurité » (src/lock). Chacune
            // est une Section dans un fichier QML de son dossier, qui reçoit `donnees` ou `zone`
            // de la page quand elle en a besoin.
            SectionAccesDistant {
                Layout.fillWidth: true
                donnees: page.donnees
            }
            SectionPartage {
                Layout.fillWidth: true
                zone: page.zone
            }
            SectionSecurite {
                Layout.fillWidth: true
            }

            Section {
                Layout.fillWidth: true
                titre: "Cette zone"
                icone: "router"
                resume: controleur.adresse

                TuileReglage {
                    text: "Modifier la zone"
                    sousTitre: controleur.adresse
                    icone: "edit"
                    onClicked: Navigation.pile.push(composantFiche, { zoneId: controleur.zoneId })
                }
            }
        }
    }

    Component {
        id: composantFiche

        SiteEditPage {
            onFerme: Navigation.pile.pop()
        }
    }

    Component {
        id: composantApercu

        ApercuPdfPage {}
    }
}
