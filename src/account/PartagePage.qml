import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

// Le partage d'une zone : inviter un technicien par son adresse, voir qui y a accès, retirer un
// accès. Ce que le service répond fait foi : la liste est relue après chaque changement.
Ecran {
    id: page

    required property var zone
    readonly property alias controleur: controleur

    signal ferme

    title: "Partager la zone"

    PartageControleur {
        id: controleur

        zone: page.zone
        // Le champ suit le contrôleur quand il le vide : une liaison se perdrait dès que le
        // texte est posé autrement qu'au clavier (lecteur d'écran, tests).
        onEmailChanged: champEmail.texte = email
    }

    function retirer(email) {
        Kit.confirmer(page, "Retirer l'accès ?", email + " ne pourra plus gérer cette zone.")
            .then(oui => {
                if (oui)
                    controleur.retirer(email)
            })
    }

    // Une personne qui a accès : inscrite (accès actif) ou encore attendue.
    component CartePartage: Rectangle {
        id: carte

        required property var modelData
        readonly property bool inscrit: modelData.inscrit
        readonly property color teinte: inscrit ? Theme.vert : Theme.orange

        width: parent ? parent.width : 0
        implicitHeight: ligne.implicitHeight + 24
        radius: Theme.rayon
        color: Theme.surfaceContainerLow
        border.color: Theme.outlineVariant

        RowLayout {
            id: ligne

            anchors.fill: parent
            anchors.leftMargin: 14
            anchors.rightMargin: 6
            spacing: 12

            Rectangle {
                implicitWidth: 40
                implicitHeight: 40
                radius: 20
                color: Qt.rgba(carte.teinte.r, carte.teinte.g, carte.teinte.b,
                               Theme.sombre ? 0.22 : 0.14)

                Icone {
                    anchors.centerIn: parent
                    nom: carte.inscrit ? "person" : "hourglass_empty"
                    color: carte.teinte
                    taille: 22
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Text {
                    Layout.fillWidth: true
                    text: carte.modelData.email
                    color: Theme.onSurface
                    font.pixelSize: 15
                    font.weight: Font.Medium
                    elide: Text.ElideRight
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Text {
                    Layout.fillWidth: true
                    text: carte.inscrit ? "Accès actif" : "En attente de son inscription"
                    color: Theme.onSurfaceVariant
                    font.pixelSize: 12
                    elide: Text.ElideRight
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            BoutonIcone {
                icone: "person_remove"
                infobulle: "Retirer l'accès"
                text: "Retirer l'accès de " + carte.modelData.email
                couleur: Theme.rouge
                enabled: !controleur.occupe
                onClicked: page.retirer(carte.modelData.email)
            }
        }
    }

    component Ligne: Text {
        Layout.fillWidth: true
        color: Theme.onSurfaceVariant
        font.pixelSize: 14
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    header: BarreTitre {
        titre: page.title
        retour: () => page.ferme()
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: controleur.chargement
        running: visible
    }

    Flickable {
        anchors.fill: parent
        visible: !controleur.chargement
        contentHeight: colonne.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColonneCentree {
            id: colonne

            x: 16
            y: 16
            width: parent.width - 32
            largeurMax: 560
            spacing: 16

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 76
                implicitHeight: 76
                radius: width / 2
                color: Qt.rgba(Theme.cyan.r, Theme.cyan.g, Theme.cyan.b, Theme.sombre ? 0.22 : 0.14)

                Icone {
                    anchors.centerIn: parent
                    nom: "group"
                    color: Theme.cyan
                    taille: 38
                }
            }
            Text {
                Layout.fillWidth: true
                text: controleur.nomZone
                color: Theme.onSurface
                font.pixelSize: 20
                font.weight: Font.ExtraBold
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Ligne {
                Layout.topMargin: -10
                text: controleur.proprietaire ? "Vous êtes propriétaire de cette zone"
                                              : "Cette zone vous a été partagée"
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: 8
                visible: controleur.proprietaire
                spacing: 12

                Titre {
                    Layout.fillWidth: true
                    texte: "Inviter quelqu'un"
                }
                ChampTexte {
                    id: champEmail

                    Layout.fillWidth: true
                    libelle: "Adresse email"
                    icone: "alternate_email"
                    clavier: Qt.ImhEmailCharactersOnly
                    aide: "La personne doit utiliser cette adresse dans Vantrel"
                    onTexteChanged: controleur.email = texte
                    valider: () => controleur.inviter()
                }
                BoutonPrincipal {
                    Layout.fillWidth: true
                    libelle: "Donner accès"
                    occupe: controleur.occupe
                    onClicked: controleur.inviter()
                }
            }

            Avis {
                Layout.fillWidth: true
                visible: controleur.succes !== ""
                ton: Avis.Succes
                texte: controleur.succes
            }
            Erreur {
                Layout.fillWidth: true
                visible: controleur.erreur !== ""
                message: controleur.erreur
            }

            Titre {
                Layout.fillWidth: true
                Layout.topMargin: 8
                texte: "Personnes ayant accès"
            }
            Ligne {
                visible: controleur.partages.length === 0
                text: "Personne pour l'instant"
            }
            // Une colonne simple, pas la disposition : la liste peut se vider sous ses délégués.
            Column {
                Layout.fillWidth: true
                spacing: 10

                Repeater {
                    model: controleur.partages

                    CartePartage {}
                }
            }

            CarteExplication {
                Layout.fillWidth: true
                Layout.topMargin: 8
                titre: "Ce que voit la personne invitée"
                paragraphes: [
                    "Elle gère la zone exactement comme vous : tickets, forfaits, clients "
                    + "connectés, ventes.",
                    "La zone apparaît dans son application dès sa prochaine ouverture. Si elle "
                    + "n'a pas encore de compte Vantrel, l'invitation l'attend : elle devra "
                    + "s'inscrire avec cette adresse email.",
                    "Vous pouvez retirer l'accès à tout moment."
                ]
            }
        }
    }
}
