#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

// La porte de démarrage : ce que la fenêtre montre au fond de sa pile (le verrou, les écrans du
// compte ou la liste des zones), la synchronisation avec le compte au lancement, et le verrou
// prévenu des départs et retours de la fenêtre.
class PortailControleur : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Etat etat READ etat NOTIFY etatChanged)
    // Un écran poussé par la porte (verrou, accueil du compte) est sur la pile : elle n'en pousse
    // pas d'autre avant qu'il se ferme.
    Q_PROPERTY(bool pageOuverte READ pageOuverte WRITE setPageOuverte NOTIFY pageOuverteChanged)
    Q_PROPERTY(QWindow* fenetre READ fenetre WRITE setFenetre NOTIFY fenetreChanged)

public:
    enum class Etat { Verrouille, CompteNecessaire, Ouvert };
    Q_ENUM(Etat)

    explicit PortailControleur(QObject* parent = nullptr);

    Etat etat() const { return m_etat; }
    bool pageOuverte() const { return m_pageOuverte; }
    void setPageOuverte(bool ouverte);
    QWindow* fenetre() const { return m_fenetre; }
    void setFenetre(QWindow* fenetre);

    // Réduite ou cachée, la fenêtre est partie ; de retour sous une autre forme, elle revient. Une
    // fenêtre qui perd seulement le focus ne change rien.
    Q_INVOKABLE void visibiliteChangee(QWindow::Visibility visibilite);

signals:
    void etatChanged();
    void pageOuverteChanged();
    void fenetreChanged();

private:
    void decider();
    QCoro::Task<> synchroniser();

    Etat m_etat = Etat::Ouvert;
    bool m_pageOuverte = false;
    bool m_partie = false;
    QPointer<QWindow> m_fenetre;
};
