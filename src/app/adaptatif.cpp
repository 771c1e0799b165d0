#include "adaptatif.h"

#include "responsive.h"

#include <QQuickItem>
#include <QQuickWindow>

AdaptatifAttache::AdaptatifAttache(QQuickItem* element)
    : QObject(element)
{
    if (!element)
        return;
    connect(element, &QQuickItem::windowChanged, this, &AdaptatifAttache::suivreFenetre);
    suivreFenetre(element->window());
}

void AdaptatifAttache::suivreFenetre(QQuickWindow* fenetre)
{
    disconnect(m_largeur);
    m_fenetre = fenetre;
    if (fenetre)
        m_largeur = connect(fenetre, &QWindow::widthChanged, this, &AdaptatifAttache::evaluer);
    evaluer();
}

void AdaptatifAttache::evaluer()
{
    const bool large = m_fenetre && ::estBureau(m_fenetre->width());
    if (large == m_estBureau)
        return;
    m_estBureau = large;
    emit estBureauChanged();
}

AdaptatifAttache* Adaptatif::qmlAttachedProperties(QObject* objet)
{
    return new AdaptatifAttache(qobject_cast<QQuickItem*>(objet));
}
