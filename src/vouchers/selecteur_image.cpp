#include "selecteur_image.h"

#include "app/dossier_depart.h"

#include <QApplication>
#include <QFileDialog>
#include <QImageReader>
#include <QStandardPaths>

namespace {

// « Images (*.png *.jpg …) » : les formats que Qt sait lire ici, ceux que l'écran montrera.
QString filtreImages()
{
    QStringList motifs;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        motifs.append(QStringLiteral("*.") + QString::fromLatin1(format));
    return QStringLiteral("Images (%1)").arg(motifs.join(u' '));
}

} // namespace

bool demanderImage(QObject* contexte, std::function<void(const QString&)> suite)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    auto* dialogue =
        new QFileDialog(nullptr, QStringLiteral("Choisir un logo"),
                        dossierDepart(QStandardPaths::PicturesLocation), filtreImages());
    dialogue->setAttribute(Qt::WA_DeleteOnClose);
    dialogue->setAcceptMode(QFileDialog::AcceptOpen);
    dialogue->setFileMode(QFileDialog::ExistingFile);
    QObject::connect(dialogue, &QFileDialog::fileSelected, contexte, std::move(suite));
    dialogue->open();
    return true;
}
