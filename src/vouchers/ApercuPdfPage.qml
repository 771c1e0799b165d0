import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vantrel

// L'aperçu d'un document de tickets, d'où il s'imprime, s'enregistre ou s'ouvre ailleurs. Les
// pages se dessinent à la demande, seulement près de ce qui est à l'écran.
Ecran {
    id: page

    // Les octets du document PDF, le nom sous lequel il s'enregistre, et le nombre de tickets.
    required property var document
    required property string nomFichier
    required property int nombreTickets
    readonly property alias controleur: controleur

    // Un point du document à sa taille réelle sur un écran à 96 points par pouce.
    readonly property real echelleReelle: 96 / 72
    // Pixels par point du document : la feuille entière dans la fenêtre, au-dessus de la barre du
    // bas, tant qu'aucun zoom n'est choisi, pour la voir d'un coup d'œil comme elle sortira de
    // l'imprimante. Un ticket de caisse, petit, n'est pas grossi au-delà du double de sa taille
    // réelle : plusieurs se voient à la suite, comme sur le rouleau.
    readonly property real marge: Adaptatif.estBureau ? 24 : 8
    readonly property real echelleAjustee: controleur.largeurMax > 0 && controleur.hauteurMax > 0
                                           ? Math.max(0.05, Math.min(2 * echelleReelle,
                                                                     (vue.width - 2 * marge) / controleur.largeurMax,
                                                                     (vue.height - vue.topMargin - vue.bottomMargin) / controleur.hauteurMax))
                                           : 1
    property real echelleChoisie: 0
    readonly property real echelle: echelleChoisie > 0 ? echelleChoisie : echelleAjustee
    property int pageCourante: 0

    title: page.nombreTickets + " ticket(s)"

    ApercuControleur {
        id: controleur

        document: page.document
        nomFichier: page.nomFichier
        onMessage: texte => Kit.toast(page, texte)
    }

    function zoomer(facteur) {
        garderPosition(() => echelleChoisie = Math.min(4, Math.max(0.25, echelle * facteur)))
    }

    function ajuster() {
        garderPosition(() => echelleChoisie = 0)
    }

    // La page lue reste sous les yeux quand l'échelle change.
    function garderPosition(changer) {
        const indice = pageCourante
        changer()
        Qt.callLater(() => vue.positionViewAtIndex(indice, ListView.Beginning))
    }

    function suivrePage() {
        const indice = vue.indexAt(vue.contentWidth / 2, vue.contentY + vue.height / 3)
        if (indice >= 0)
            pageCourante = indice
    }

    header: BarreTitre {
        titre: page.title
        retour: () => Navigation.pile.pop()

        BoutonIcone {
            icone: "print"
            infobulle: "Imprimer"
            enabled: !controleur.enImpression && controleur.nombrePages > 0
            opacity: enabled ? 1 : 0.38
            onClicked: controleur.imprimer(page.Window.window)
        }
        BoutonIcone {
            icone: "save"
            infobulle: "Enregistrer ou partager"
            onClicked: controleur.enregistrer(page.Window.window)
        }
        BoutonIcone {
            icone: "open_in_new"
            infobulle: "Ouvrir avec…"
            onClicked: controleur.ouvrirAvec()
        }
    }

    Shortcut {
        sequences: [StandardKey.Print]
        enabled: page.visible
        onActivated: controleur.imprimer(page.Window.window)
    }
    Shortcut {
        sequences: [StandardKey.Save]
        enabled: page.visible
        onActivated: controleur.enregistrer(page.Window.window)
    }
    Shortcut {
        sequences: [StandardKey.ZoomIn, "Ctrl+="]
        enabled: page.visible
        onActivated: page.zoomer(1.25)
    }
    Shortcut {
        sequences: [StandardKey.ZoomOut]
        enabled: page.visible
        onActivated: page.zoomer(0.8)
    }
    Shortcut {
        sequence: "Ctrl+0"
        enabled: page.visible
        onActivated: page.ajuster()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.surfaceContainer
    }

    ListView {
        id: vue

        anchors.fill: parent
        clip: true
        model: controleur.nombrePages
        spacing: 16
        topMargin: 16
        bottomMargin: 80
        // Les pages voisines de l'écran sont prêtes avant d'y arriver.
        cacheBuffer: Math.max(0, height)
        contentWidth: Math.max(width, controleur.largeurMax * page.echelle + 2 * page.marge)
        flickableDirection: Flickable.AutoFlickIfNeeded
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        ScrollBar.horizontal: ScrollBar {}
        onContentYChanged: page.suivrePage()
        onHeightChanged: page.suivrePage()

        delegate: Item {
            id: emplacement

            required property int index
            readonly property size taille: controleur.taillePage(index)

            width: vue.contentWidth
            height: feuille.height

            // Une ombre douce sous la feuille.
            Rectangle {
                x: feuille.x
                y: feuille.y + 2
                width: feuille.width
                height: feuille.height
                radius: 2
                color: "black"
                opacity: Theme.sombre ? 0.5 : 0.18
            }
            Rectangle {
                id: feuille

                x: Math.round((parent.width - width) / 2)
                width: Math.round(emplacement.taille.width * page.echelle)
                height: Math.round(emplacement.taille.height * page.echelle)
                color: "white"
                border.color: Theme.outlineVariant
                Accessible.role: Accessible.Graphic
                Accessible.name: "Page " + (emplacement.index + 1)

                PagePdf {
                    anchors.fill: parent
                    apercu: controleur
                    page: emplacement.index
                }
            }
        }
    }

    Avis {
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 480)
        visible: controleur.nombrePages === 0
        texte: "Ce document ne peut pas être affiché."
    }

    // En bas : l'impression en cours, la page lue et le zoom.
    Rectangle {
        id: barreBas

        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        width: ligne.implicitWidth + 24
        height: 48
        radius: height / 2
        color: Theme.surfaceContainerHighest
        visible: controleur.nombrePages > 0

        RowLayout {
            id: ligne

            anchors.centerIn: parent
            spacing: 4

            Text {
                Layout.leftMargin: 8
                Layout.rightMargin: 8
                text: controleur.enImpression
                      ? "Impression… " + controleur.pagesImprimees + " / " + controleur.pagesEnTout
                      : "Page " + (page.pageCourante + 1) + " sur " + controleur.nombrePages
                color: Theme.onSurface
                font.pixelSize: 14
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            BoutonIcone {
                icone: "zoom_out"
                infobulle: "Réduire"
                onClicked: page.zoomer(0.8)
            }
            Text {
                text: Math.round(page.echelle / page.echelleReelle * 100) + " %"
                color: Theme.onSurfaceVariant
                font.pixelSize: 13
                horizontalAlignment: Text.AlignHCenter
                Layout.preferredWidth: 44
                Accessible.role: Accessible.StaticText
                Accessible.name: "Zoom " + text
            }
            BoutonIcone {
                icone: "zoom_in"
                infobulle: "Agrandir"
                onClicked: page.zoomer(1.25)
            }
            BoutonIcone {
                icone: "fit_screen"
                infobulle: "Ajuster à la page"
                onClicked: page.ajuster()
            }
        }
    }

    ProgressBar {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        visible: controleur.enImpression
        from: 0
        to: Math.max(1, controleur.pagesEnTout)
        value: controleur.pagesImprimees
        Accessible.name: "Impression en cours"
    }
}
