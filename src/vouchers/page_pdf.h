#pragma once

#include <QCache>
#include <QFutureWatcher>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class ApercuControleur;
Q_MOC_INCLUDE("apercu_controleur.h")

// Les images des pages déjà dessinées, gardées pour l'aperçu : une page qui revient sous les yeux
// (défilement, délégué recréé) ne se redessine pas. Bornée en mémoire.
class PagesRendues {
public:
    const QImage* trouver(int page, QSize taille) const;
    void ranger(int page, QSize taille, const QImage& image);
    void vider() { m_images.clear(); }

private:
    static QString cle(int page, QSize taille);

    // En kilo-octets : une douzaine de pages A4 à la largeur d'un écran de bureau.
    QCache<QString, QImage> m_images{96 * 1024};
};

// Une page du document de l'aperçu, dessinée à la taille de l'élément multipliée par la densité
// de l'écran, hors du fil de l'interface. Tant que la nouvelle image n'est pas prête, l'ancienne
// reste affichée, étirée.
class PagePdf : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ApercuControleur* apercu READ apercu WRITE setApercu NOTIFY sourceChanged)
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY sourceChanged)
    // Vrai quand l'image affichée est celle de la taille actuelle.
    Q_PROPERTY(bool nette READ nette NOTIFY netteChanged)

public:
    explicit PagePdf(QQuickItem* parent = nullptr);

    ApercuControleur* apercu() const { return m_apercu; }
    void setApercu(ApercuControleur* apercu);
    int page() const { return m_page; }
    void setPage(int page);
    bool nette() const;

signals:
    void sourceChanged();
    void netteChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* ancien, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& nouvelle, const QRectF& ancienne) override;
    void itemChange(ItemChange changement, const ItemChangeData& donnee) override;

private:
    QSize tailleVoulue() const;
    void redessinerBientot();
    void redessiner();
    void afficher(const QImage& image, int page, int revision);
    void recevoir();

    QPointer<ApercuControleur> m_apercu;
    int m_page = 0;
    // L'image affichée, et ce qu'elle montre.
    QImage m_image;
    int m_pageAffichee = -1;
    int m_revisionAffichee = -1;
    bool m_imageChangee = false;
    QTimer m_attente;
    QFutureWatcher<QImage> m_rendu;
    // Ce que dessine le fil de travail.
    int m_pageEnCours = -1;
    QSize m_tailleEnCours;
    int m_revisionEnCours = -1;
};
