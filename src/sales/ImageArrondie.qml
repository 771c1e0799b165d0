import QtQuick
import Vantrel

// Une image chargée depuis son adresse, qui remplit sa boîte (rognée au centre), aux coins
// arrondis. Qt 6.4 n'a ici ni module d'effets ni outil de shaders, et le Canvas ne dessine pas
// les images sous Xvfb : chaque coin est recouvert d'un anneau de la couleur du fond, qui ne
// laisse voir que l'arrondi. Une image qui ne se charge pas laisse la boîte vide.
Item {
    id: boite

    property alias source: image.source
    property real rayon: Theme.rayonPetit
    // Ce qui est derrière la boîte, à gauche et à droite (le fond d'une carte en dégradé).
    property color fondGauche: Theme.surface
    property color fondDroite: fondGauche
    readonly property alias statut: image.status

    Accessible.ignored: true

    Image {
        id: image

        anchors.fill: parent
        asynchronous: true
        fillMode: Image.PreserveAspectCrop
        // Décodée à la taille de la boîte en pixels de l'écran : Qt ne multiplie par la densité
        // que pour les fournisseurs d'images et les formats vectoriels. Les deux côtés : une image
        // plus allongée que la boîte est alors décodée assez haute pour la couvrir, au lieu d'être
        // agrandie après coup.
        sourceSize: Qt.size(Math.ceil(width * Screen.devicePixelRatio),
                            Math.ceil(height * Screen.devicePixelRatio))
        clip: true
    }

    Repeater {
        // Haut gauche, haut droite, bas droite, bas gauche : chaque coin tourne d'un quart.
        model: [{ x: 0, y: 0 }, { x: 1, y: 0 }, { x: 1, y: 1 }, { x: 0, y: 1 }]

        Item {
            required property var modelData
            required property int index

            x: modelData.x * (boite.width - width)
            y: modelData.y * (boite.height - height)
            width: boite.rayon
            height: boite.rayon
            rotation: index * 90
            clip: true
            visible: image.status === Image.Ready

            // Le bord intérieur de l'anneau est l'arrondi voulu ; son bord extérieur sort du coin.
            Rectangle {
                x: -boite.rayon
                y: -boite.rayon
                width: boite.rayon * 4
                height: boite.rayon * 4
                radius: boite.rayon * 2
                color: "transparent"
                border.width: boite.rayon
                border.color: parent.modelData.x === 0 ? boite.fondGauche : boite.fondDroite
            }
        }
    }
}
