#include "page_pdf.h"
#include "apercu_controleur.h"
#include "rendu_pdf.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

namespace {

QImage rendrePage(const QByteArray& pdf, int page, QSize taille)
{
    return DocumentPdf(pdf).rendre(page, taille);
}

} // namespace

QString PagesRendues::cle(int page, QSize taille)
{
    return QStringLiteral("%1:%2x%3").arg(page).arg(taille.width()).arg(taille.height());
}

const QImage* PagesRendues::trouver(int page, QSize taille) const
{
    return m_images.object(cle(page, taille));
}

void PagesRendues::ranger(int page, QSize taille, const QImage& image)
{
    if (image.isNull())
        return;
    m_images.insert(cle(page, taille), new QImage(image), int(image.sizeInBytes() / 1024));
}

PagePdf::PagePdf(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    // Le temps qu'un redimensionnement ou un zoom finisse : seule la dernière taille se dessine.
    m_attente.setSingleShot(true);
    m_attente.setInterval(60);
    connect(&m_attente, &QTimer::timeout, this, &PagePdf::redessiner);
    connect(&m_rendu, &QFutureWatcher<QImage>::finished, this, &PagePdf::recevoir);
}

void PagePdf::setApercu(ApercuControleur* apercu)
{
    if (m_apercu == apercu)
        return;
    if (m_apercu)
        disconnect(m_apercu, nullptr, this, nullptr);
    m_apercu = apercu;
    if (m_apercu)
        connect(m_apercu, &ApercuControleur::documentChanged, this, &PagePdf::redessinerBientot);
    emit sourceChanged();
    redessinerBientot();
}

void PagePdf::setPage(int page)
{
    if (m_page == page)
        return;
    m_page = page;
    emit sourceChanged();
    redessinerBientot();
}

bool PagePdf::nette() const
{
    return m_apercu && !m_image.isNull() && m_image.size() == tailleVoulue() &&
           m_pageAffichee == m_page && m_revisionAffichee == m_apercu->revision();
}

QSize PagePdf::tailleVoulue() const
{
    const qreal densite = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    return QSize(int(std::lround(width() * densite)), int(std::lround(height() * densite)));
}

void PagePdf::geometryChange(const QRectF& nouvelle, const QRectF& ancienne)
{
    QQuickItem::geometryChange(nouvelle, ancienne);
    if (nouvelle.size() != ancienne.size()) {
        emit netteChanged();
        redessinerBientot();
        update();
    }
}

void PagePdf::itemChange(ItemChange changement, const ItemChangeData& donnee)
{
    QQuickItem::itemChange(changement, donnee);
    if (changement == ItemSceneChange || changement == ItemDevicePixelRatioHasChanged)
        redessinerBientot();
}

void PagePdf::redessinerBientot()
{
    if (!m_apercu || !window() || tailleVoulue().isEmpty() || nette())
        return;
    // Une page déjà dessinée à cette taille s'affiche tout de suite, sans attendre.
    if (const QImage* image = m_apercu->pagesRendues().trouver(m_page, tailleVoulue())) {
        m_attente.stop();
        afficher(*image, m_page, m_apercu->revision());
        return;
    }
    m_attente.start();
}

void PagePdf::redessiner()
{
    if (!m_apercu || m_page >= m_apercu->nombrePages())
        return;
    const QSize taille = tailleVoulue();
    if (taille.isEmpty() || nette())
        return;
    // Le dessin en cours finit quand même ; son image n'est retenue que s'il a la bonne taille.
    if (m_rendu.isRunning()) {
        m_attente.start();
        return;
    }
    m_pageEnCours = m_page;
    m_tailleEnCours = taille;
    m_revisionEnCours = m_apercu->revision();
    m_rendu.setFuture(QtConcurrent::run(rendrePage, m_apercu->document(), m_page, taille));
}

void PagePdf::recevoir()
{
    if (!m_apercu || m_revisionEnCours != m_apercu->revision())
        return;
    const QImage image = m_rendu.result();
    m_apercu->pagesRendues().ranger(m_pageEnCours, m_tailleEnCours, image);
    if (m_pageEnCours == m_page && m_tailleEnCours == tailleVoulue())
        afficher(image, m_pageEnCours, m_revisionEnCours);
    else
        redessinerBientot();
}

void PagePdf::afficher(const QImage& image, int page, int revision)
{
    m_image = image;
    m_pageAffichee = page;
    m_revisionAffichee = revision;
    m_imageChangee = true;
    emit netteChanged();
    update();
}

QSGNode* PagePdf::updatePaintNode(QSGNode* ancien, UpdatePaintNodeData*)
{
    auto* noeud = static_cast<QSGImageNode*>(ancien);
    if (m_image.isNull()) {
        delete noeud;
        return nullptr;
    }
    if (!noeud) {
        noeud = window()->createImageNode();
        noeud->setOwnsTexture(true);
        noeud->setFiltering(QSGTexture::Linear);
        m_imageChangee = true;
    }
    if (m_imageChangee) {
        noeud->setTexture(window()->createTextureFromImage(m_image));
        m_imageChangee = false;
    }
    noeud->setRect(boundingRect());
    return noeud;
}
