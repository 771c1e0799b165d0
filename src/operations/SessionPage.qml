import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

// L'écran d'un client connecté : sa fiche, puis ce qui se fait sur son ticket. Pendant un
// changement, les actions attendent ; le bouton de déconnexion ne bloque rien.
Ecran {
    id: page

    required property Donnees donnees
    // La session telle que la liste l'a lue : ses attributs par nom.
    required property var session
    readonly property alias controleur: controleur
    readonly property color cyan: "#06AED4"

    signal ferme

    title: "Client en ligne"

    SessionControleur {
        id: controleur

        donnees: page.donnees
        session: page.session
        onFerme: page.ferme()
    }

    function terminerTicket() {
        Kit.confirmer(page, "Terminer ce ticket ?",
                      "Le temps sera mis a zéro. Le client ne pourra plus se reconnecter avec ce code.")
        .then(oui => {
            if (oui)
                controleur.terminer()
        })
    }

    function supprimerTicket() {
        Kit.confirmer(page, "Supprimer ce ticket ?",
                      "Le code " + controleur.nom + " sera effacé du routeur.").then(oui => {
            if (oui)
                controleur.effacer()
        })
    }

    header: BarreTitre {
        titre: page.title
        retour: () => page.ferme()

        BoutonIcone {
            icone: "content_copy"
            infobulle: "Copier le code"
            onClicked: {
                Kit.copier(controleur.nom)
                Kit.toast(page, "Code copie")
            }
        }
    }

    // Une carte teintée du thème, pour la fiche et les entrées.
    component Carte: Rectangle {
        default property alias contenu: colonneCarte.data

        implicitHeight: colonneCarte.implicitHeight
        radius: Theme.rayon
        color: Theme.surfaceContainerLow
        border.color: Theme.outlineVariant
        border.width: 1

        ColumnLayout {
            id: colonneCarte

            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 0
        }
    }

    // Une prolongation du temps.
    component PuceTemps: Bouton {
        id: puce

        implicitHeight: 40
        implicitWidth: libellePuce.implicitWidth + 32
        opacity: enabled ? 1 : 0.5
        background: Rectangle {
            radius: 20
            color: puce.pressed ? Qt.alpha(page.cyan, 0.25)
                                : (puce.hovered ? Qt.alpha(page.cyan, 0.16) : Qt.alpha(page.cyan, 0.1))
            border.width: 1
            border.color: Qt.alpha(page.cyan, 0.6)
        }
        contentItem: Text {
            id: libellePuce

            text: puce.text
            color: Theme.onSurface
            font.pixelSize: 14
            font.weight: Font.Medium
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            Accessible.ignored: true
        }
    }

    // Une entrée de la carte « Modifier » : icône teintée, titre, sous-titre éventuel.
    component Entree: Bouton {
        id: entree

        property string icone
        property color teinte
        property string sousTitre
        property bool chevron: false

        Layout.fillWidth: true
        implicitHeight: sousTitre !== "" ? 68 : 56
        Accessible.description: sousTitre
        opacity: enabled ? 1 : 0.5
        background: Rectangle {
            color: entree.pressed ? Qt.alpha(entree.teinte, 0.12)
                                  : (entree.hovered ? Qt.alpha(entree.teinte, 0.06) : "transparent")
            radius: Theme.rayon
        }
        contentItem: RowLayout {
            spacing: 14

            Rectangle {
                Layout.leftMargin: 14
                implicitWidth: 36
                implicitHeight: 36
                radius: 10
                color: Qt.alpha(entree.teinte, 0.15)

                Icone {
                    anchors.centerIn: parent
                    nom: entree.icone
                    color: entree.teinte
                    taille: 20
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Text {
                    Layout.fillWidth: true
                    text: entree.text
                    color: Theme.onSurface
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                    Accessible.ignored: true
                }
                Text {
                    Layout.fillWidth: true
                    visible: entree.sousTitre !== ""
                    text: entree.sousTitre
                    color: Theme.onSurfaceVariant
                    font.pixelSize: 13
                    elide: Text.ElideRight
                    Accessible.ignored: true
                }
            }
            Icone {
                Layout.rightMargin: 12
                visible: entree.chevron
                nom: "chevron_right"
                color: Theme.onSurfaceVariant
            }
        }
    }

    component Separateur: Rectangle {
        Layout.fillWidth: true
        Layout.leftMargin: 64
        implicitHeight: 1
        color: Theme.outlineVariant
    }

    ScrollView {
        id: defilement

        anchors.fill: parent
        contentWidth: availableWidth

        ColonneCentree {
            width: defilement.availableWidth
            largeurMax: 640

            ColumnLayout {
                Layout.fillWidth: true
                Layout.margins: 16
                spacing: 12

                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 8
                    implicitWidth: 88
                    implicitHeight: 88
                    radius: 44
                    color: Qt.alpha(page.cyan, 0.15)

                    Icone {
                        anchors.centerIn: parent
                        nom: "person"
                        color: page.cyan
                        taille: 56
                    }
                }
                TextEdit {
                    Layout.fillWidth: true
                    text: controleur.nom
                    readOnly: true
                    selectByMouse: true
                    color: Theme.onSurface
                    selectionColor: Theme.primary
                    selectedTextColor: Theme.onPrimary
                    font.pixelSize: 30
                    font.weight: Font.Bold
                    wrapMode: TextEdit.Wrap
                    horizontalAlignment: TextEdit.AlignHCenter
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "En ligne depuis " + controleur.enLigneDepuis
                    color: Theme.onSurfaceVariant
                    font.pixelSize: 14
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                Carte {
                    Layout.fillWidth: true
                    Layout.topMargin: 8

                    Repeater {
                        model: controleur.infos

                        LigneInfo {
                            required property var modelData

                            Layout.fillWidth: true
                            Layout.leftMargin: 16
                            Layout.rightMargin: 16
                            Layout.topMargin: 10
                            Layout.bottomMargin: 10
                            libelle: modelData.libelle
                            valeur: modelData.valeur
                        }
                    }
                }

                Avis {
                    Layout.fillWidth: true
                    visible: texte !== ""
                    ton: Avis.Succes
                    texte: controleur.succes
                }
                Erreur {
                    Layout.fillWidth: true
                    visible: message !== ""
                    message: controleur.erreur
                }
                Avis {
                    Layout.fillWidth: true
                    visible: !controleur.aTicket
                    ton: Avis.Avertissement
                    texte: "Ce client n'a pas de ticket correspondant sur le routeur. Seule la déconnexion est possible."
                }

                Titre {
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    visible: controleur.aTicket
                    texte: "Prolonger le temps"
                }
                Flow {
                    Layout.fillWidth: true
                    visible: controleur.aTicket
                    spacing: 8

                    Repeater {
                        model: controleur.prolongations

                        PuceTemps {
                            required property var modelData

                            text: modelData.libelle
                            enabled: !controleur.occupe
                            onClicked: controleur.prolonger(modelData.secondes)
                        }
                    }
                }

                Titre {
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    visible: controleur.aTicket
                    texte: "Modifier"
                }
                Carte {
                    Layout.fillWidth: true
                    visible: controleur.aTicket

                    Entree {
                        text: "Changer le code"
                        icone: "edit"
                        teinte: "#2E7CF6"
                        sousTitre: controleur.code
                        enabled: !controleur.occupe
                        onClicked: dialogueCode.open()
                    }
                    Separateur {}
                    Entree {
                        text: "Changer de forfait"
                        icone: "sell"
                        teinte: "#7A5AF8"
                        chevron: true
                        enabled: !controleur.occupe
                        onClicked: feuilleForfaits.open()
                    }
                    Separateur {}
                    Entree {
                        text: "Terminer le ticket maintenant"
                        icone: "timer_off"
                        teinte: "#F79009"
                        sousTitre: "Le code ne servira plus"
                        enabled: !controleur.occupe
                        onClicked: page.terminerTicket()
                    }
                    Separateur {}
                    Entree {
                        text: "Supprimer le ticket"
                        icone: "delete"
                        teinte: "#F63D68"
                        enabled: !controleur.occupe
                        onClicked: page.supprimerTicket()
                    }
                }

                GrosBouton {
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    icone: "link_off"
                    libelle: "Déconnecter maintenant"
                    couleur: "#F63D68"
                    enabled: !controleur.occupe
                    opacity: enabled ? 1 : 0.5
                    onClicked: controleur.deconnecterMaintenant()
                }
                BusyIndicator {
                    Layout.alignment: Qt.AlignHCenter
                    visible: controleur.occupe
                    running: visible
                    Accessible.role: Accessible.Animation
                    Accessible.name: "Modification en cours"
                }
                Item {
                    implicitHeight: 16
                }
            }
        }
    }

    Boite {
        id: dialogueCode

        function changer() {
            const code = champCode.texte.trim()
            close()
            controleur.changerCode(code)
        }

        titre: "Changer le code"
        libelleAction: "Changer"
        onAction: changer()
        onAboutToShow: champCode.texte = controleur.code
        onOpened: {
            champCode.saisie.forceActiveFocus()
            champCode.saisie.selectAll()
        }

        contentItem: ColumnLayout {
            spacing: 8

            ChampTexte {
                id: champCode

                Layout.fillWidth: true
                libelle: "Nouveau code"
                valider: () => dialogueCode.changer()
            }
            Text {
                Layout.fillWidth: true
                text: "Le client devra se reconnecter avec ce nouveau code."
                color: Theme.onSurfaceVariant
                font.pixelSize: 12
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }

    FeuilleBas {
        id: feuilleForfaits

        Text {
            width: parent.width
            text: "Choisir un forfait"
            color: Theme.onSurface
            font.pixelSize: 20
            font.weight: Font.Bold
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Repeater {
            model: controleur.forfaits

            Bouton {
                id: choixForfait

                required property var modelData

                width: parent.width
                implicitHeight: 60
                text: modelData.nom
                Accessible.description: modelData.validite
                onClicked: {
                    feuilleForfaits.close()
                    controleur.choisirForfait(modelData.nom)
                }
                background: Rectangle {
                    radius: Theme.rayonPetit
                    color: choixForfait.hovered ? Theme.surfaceContainerHigh : "transparent"
                }
                contentItem: RowLayout {
                    spacing: 12

                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.leftMargin: 8
                        spacing: 2

                        Text {
                            Layout.fillWidth: true
                            text: choixForfait.modelData.nom
                            color: Theme.onSurface
                            font.pixelSize: 16
                            elide: Text.ElideRight
                            Accessible.ignored: true
                        }
                        Text {
                            Layout.fillWidth: true
                            visible: text !== ""
                            text: choixForfait.modelData.validite
                            color: Theme.onSurfaceVariant
                            font.pixelSize: 13
                            elide: Text.ElideRight
                            Accessible.ignored: true
                        }
                    }
                    Text {
                        Layout.rightMargin: 8
                        text: choixForfait.modelData.prix
                        color: Theme.onSurface
                        font.pixelSize: 15
                        font.weight: Font.Bold
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
