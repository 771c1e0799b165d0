#include "apercu_controleur.h"
#include "impression_pdf.h"
#include "rendu_pdf.h"

#include "app/dossier_depart.h"
#include "app/tache.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QWindow>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <algorithm>
#include <optional>

namespace {

// Une boîte du système (widgets) rattachée à la fenêtre QML qui l'ouvre : posée au-dessus
// d'elle, et qui la bloque tant qu'elle est ouverte.
void rattacher(QWidget& dialogue, QWindow* fenetre)
{
    dialogue.setAttribute(Qt::WA_DeleteOnClose);
    dialogue.setWindowModality(Qt::ApplicationModal);
    if (fenetre) {
        dialogue.winId();
        dialogue.windowHandle()->setTransientParent(fenetre);
    }
}

// Pourquoi un fichier n'a pas pu s'écrire, en français : le texte du système est en anglais.
QString raisonEchec(const QSaveFile& fichier, const QString& chemin)
{
    switch (fichier.error()) {
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError: {
        const QFileInfo dossier(QFileInfo(chemin).absolutePath());
        if (dossier.exists() && !dossier.isDir())
            return QStringLiteral("« %1 » n'est pas un dossier")
                .arg(QDir::toNativeSeparators(dossier.filePath()));
        if (!dossier.exists())
            return QStringLiteral("le dossier « %1 » n'existe pas")
                .arg(QDir::toNativeSeparators(dossier.filePath()));
        return QStringLiteral("le dossier « %1 » n'accepte pas de nouveaux fichiers")
            .arg(QDir::toNativeSeparators(dossier.filePath()));
    }
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError:
        return QStringLiteral("l'écriture s'est arrêtée, le disque est peut-être plein");
    case QFileDevice::RenameError:
        return QStringLiteral("l'ancien fichier n'a pas pu être remplacé");
    default:
        return QStringLiteral("le système a refusé l'écriture");
    }
}

// Le fichier écrit d'un seul coup : un fichier à moitié écrit ne remplace jamais l'ancien. Rend
// la raison d'un échec, rien quand tout est écrit.
std::optional<QString> ecrire(const QString& chemin, const QByteArray& octets)
{
    QSaveFile fichier(chemin);
    if (fichier.open(QIODevice::WriteOnly) && fichier.write(octets) == octets.size() &&
        fichier.commit())
        return std::nullopt;
    return raisonEchec(fichier, chemin);
}

// Le dossier des copies confiées aux autres applications : un par processus, effacé à la sortie.
const QTemporaryDir& dossierCopies()
{
    static const QTemporaryDir dossier;
    return dossier;
}

QString pages(int nombre)
{
    return nombre == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(nombre);
}

} // namespace

ApercuControleur::ApercuControleur(QObject* parent)
    : QObject(parent)
{
}

void ApercuControleur::setDocument(const QByteArray& document)
{
    if (document == m_document)
        return;
    m_document = document;
    ++m_revision;
    m_pagesRendues.vider();
    m_taillesPages.clear();
    const DocumentPdf lu(m_document);
    for (int page = 0; page < lu.nombrePages(); ++page)
        m_taillesPages.append(lu.taillePage(page));
    emit documentChanged();
}

qreal ApercuControleur::largeurMax() const
{
    qreal largeur = 0;
    for (const QSizeF& taille : m_taillesPages)
        largeur = std::max(largeur, taille.width());
    return largeur;
}

qreal ApercuControleur::hauteurMax() const
{
    qreal hauteur = 0;
    for (const QSizeF& taille : m_taillesPages)
        hauteur = std::max(hauteur, taille.height());
    return hauteur;
}

QSizeF ApercuControleur::taillePage(int page) const { return m_taillesPages.value(page); }

void ApercuControleur::imprimer(QWindow* fenetre)
{
    if (m_enImpression || m_dialogueOuvert || m_taillesPages.isEmpty())
        return;
    auto imprimante = std::make_shared<QPrinter>(QPrinter::HighResolution);
    preparerImprimante(*imprimante, m_nomFichier);
    auto* dialogue = new QPrintDialog(imprimante.get());
    dialogue->setWindowTitle(QStringLiteral("Imprimer"));
    dialogue->setMinMax(1, nombrePages());
    rattacher(*dialogue, fenetre);
    m_dialogueOuvert = true;
    connect(dialogue, &QDialog::finished, this, [this] { m_dialogueOuvert = false; });
    connect(dialogue, &QDialog::accepted, this,
            [this, imprimante] { lancerTache(imprimerVers(imprimante)); });
    dialogue->show();
}

QCoro::Task<> ApercuControleur::imprimerVers(std::shared_ptr<QPrinter> imprimante)
{
    if (m_enImpression)
        co_return;
    imprimante->setResolution(std::min(imprimante->resolution(), resolutionMaximale));
    const QList<int> liste = pagesAImprimer(*imprimante, nombrePages());
    if (liste.isEmpty()) {
        emit message(QStringLiteral("Aucune page à imprimer."));
        co_return;
    }
    m_enImpression = true;
    setProgression(0, int(liste.size()));

    // Le travail garde ses propres copies : l'écran peut se fermer pendant l'impression.
    const QFuture<QString> travail =
        QtConcurrent::run(&imprimerPages, m_document, imprimante, liste);
    auto* suivi = new QFutureWatcher<QString>(this);
    connect(suivi, &QFutureWatcherBase::progressValueChanged, this,
            [this, total = int(liste.size())](int faites) { setProgression(faites, total); });
    suivi->setFuture(travail);
    QPointer<ApercuControleur> garde(this);
    const QString erreur = co_await travail;
    if (!garde)
        co_return;
    suivi->deleteLater();
    m_enImpression = false;
    setProgression(0, 0);
    emit message(erreur.isEmpty()
                     ? QStringLiteral("Impression envoyée : %1.").arg(pages(int(liste.size())))
                     : QStringLiteral("Impossible d'imprimer : %1.").arg(erreur));
}

void ApercuControleur::setProgression(int faites, int total)
{
    m_pagesImprimees = faites;
    m_pagesEnTout = total;
    emit impressionChanged();
}

void ApercuControleur::enregistrer(QWindow* fenetre)
{
    if (m_dialogueOuvert)
        return;
    auto* dialogue = new QFileDialog(
        nullptr, QStringLiteral("Enregistrer le document"),
        QDir(dossierDepart(QStandardPaths::DocumentsLocation)).filePath(m_nomFichier),
        QStringLiteral("Documents PDF (*.pdf)"));
    dialogue->setAcceptMode(QFileDialog::AcceptSave);
    dialogue->setDefaultSuffix(QStringLiteral("pdf"));
    rattacher(*dialogue, fenetre);
    m_dialogueOuvert = true;
    connect(dialogue, &QDialog::finished, this, [this] { m_dialogueOuvert = false; });
    connect(dialogue, &QFileDialog::fileSelected, this, &ApercuControleur::enregistrerSous);
    dialogue->show();
}

bool ApercuControleur::enregistrerSous(const QString& chemin)
{
    if (const std::optional<QString> echec = ecrire(chemin, m_document)) {
        emit message(QStringLiteral("Impossible d'enregistrer le fichier : %1.").arg(*echec));
        return false;
    }
    emit message(QStringLiteral("Fichier enregistré : %1").arg(QDir::toNativeSeparators(chemin)));
    return true;
}

void ApercuControleur::ouvrirAvec()
{
    const QTemporaryDir& dossier = dossierCopies();
    if (!dossier.isValid()) {
        emit message(QStringLiteral(
            "Impossible de préparer le document : le dossier temporaire n'a pas pu être créé."));
        return;
    }
    const QString chemin = dossier.filePath(QFileInfo(m_nomFichier).fileName());
    if (const std::optional<QString> echec = ecrire(chemin, m_document)) {
        emit message(QStringLiteral("Impossible de préparer le document : %1.").arg(*echec));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(chemin)))
        emit message(QStringLiteral("Aucune application n'a pu ouvrir le document."));
}
