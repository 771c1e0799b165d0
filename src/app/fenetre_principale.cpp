#include "fenetre_principale.h"

#include "store.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QWindow>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

// Ce qu'il faut voir d'une barre de titre pour la saisir à la souris.
constexpr int barreTitre = 32;
constexpr int prise = 64;

// Wayland ne dit ni ne laisse choisir la place d'une fenêtre.
bool positionsPermises() { return QGuiApplication::platformName() != u"wayland"; }

} // namespace

PlaceFenetre placeDepuisTexte(const QString& texte)
{
    const QJsonObject objet = QJsonDocument::fromJson(texte.toUtf8()).object();
    PlaceFenetre place;
    const int largeur = objet.value(u"largeur").toInt();
    const int hauteur = objet.value(u"hauteur").toInt();
    if (largeur <= 0 || hauteur <= 0)
        return {};
    place.positionConnue = objet.value(u"x").isDouble() && objet.value(u"y").isDouble();
    place.cadre = QRect(objet.value(u"x").toInt(), objet.value(u"y").toInt(), largeur, hauteur);
    place.agrandie = objet.value(u"agrandie").toBool();
    return place;
}

QString texteDePlace(const PlaceFenetre& place)
{
    QJsonObject objet{{u"largeur"_qs, place.cadre.width()},
                      {u"hauteur"_qs, place.cadre.height()},
                      {u"agrandie"_qs, place.agrandie}};
    if (place.positionConnue) {
        objet.insert(u"x", place.cadre.x());
        objet.insert(u"y", place.cadre.y());
    }
    return QString::fromUtf8(QJsonDocument(objet).toJson(QJsonDocument::Compact));
}

PlaceFenetre ajusterAuxEcrans(PlaceFenetre place, const QList<QRect>& ecrans, QSize minimum)
{
    if (!place.cadre.isValid() || ecrans.isEmpty())
        return {};
    // L'écran qui reçoit la fenêtre : celui qui montre le plus de sa barre de titre, pourvu
    // qu'on puisse encore l'y saisir.
    const QRect barre(place.cadre.topLeft(), QSize(place.cadre.width(), barreTitre));
    const QRect* ecran = nullptr;
    int meilleure = 0;
    if (place.positionConnue) {
        for (const QRect& e : ecrans) {
            const QRect commun = e.intersected(barre);
            if (commun.width() >= std::min(prise, barre.width()) &&
                commun.height() >= barreTitre / 2 && commun.width() > meilleure) {
                meilleure = commun.width();
                ecran = &e;
            }
        }
    }
    if (!ecran) {
        place.positionConnue = false;
        ecran = &ecrans.first();
    }
    place.cadre.setWidth(std::max(std::min(place.cadre.width(), ecran->width()), minimum.width()));
    place.cadre.setHeight(
        std::max(std::min(place.cadre.height(), ecran->height()), minimum.height()));
    if (place.positionConnue) {
        // Gardée entière sur son écran quand elle y tient : rien ne dépasse d'un bord.
        place.cadre.moveLeft(
            std::clamp(place.cadre.left(), ecran->left(),
                       std::max(ecran->left(), ecran->right() + 1 - place.cadre.width())));
        place.cadre.moveTop(
            std::clamp(place.cadre.top(), ecran->top(),
                       std::max(ecran->top(), ecran->bottom() + 1 - place.cadre.height())));
    }
    return place;
}

FenetrePrincipale::FenetrePrincipale(QWindow& fenetre, Store& store, QObject* parent)
    : QObject(parent)
    , m_fenetre(fenetre)
    , m_store(store)
    , m_range(store.texte(Store::Cle::Fenetre).value_or(QString()))
{
    m_attente.setSingleShot(true);
    m_attente.setInterval(500ms);
    connect(&m_attente, &QTimer::timeout, this, &FenetrePrincipale::ranger);
    for (auto signal :
         {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
        connect(&m_fenetre, signal, this, &FenetrePrincipale::noter);
    connect(&m_fenetre, &QWindow::windowStateChanged, this, &FenetrePrincipale::noter);
    // Une place changée juste avant de quitter n'attend pas la minuterie.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &FenetrePrincipale::rangerMaintenant);
}

FenetrePrincipale::~FenetrePrincipale() { rangerMaintenant(); }

void FenetrePrincipale::rangerMaintenant()
{
    // La place d'à présent, même si la fenêtre n'a pas encore annoncé son dernier changement.
    noter();
    ranger();
}

void FenetrePrincipale::afficher()
{
    QList<QRect> ecrans;
    for (const QScreen* ecran : QGuiApplication::screens())
        ecrans.append(ecran->availableGeometry());
    // L'écran principal d'abord : une fenêtre sans position y va.
    if (const QScreen* principal = QGuiApplication::primaryScreen())
        ecrans.prepend(principal->availableGeometry());
    // Sans place rangée, la taille par défaut, bornée elle aussi à l'écran (un portable de
    // 1366 × 768 n'a pas la place de 1280 × 800 sous sa barre des tâches).
    PlaceFenetre retenue = placeDepuisTexte(m_range);
    if (!retenue.cadre.isValid())
        retenue = {QRect(QPoint(), m_fenetre.size()), false, false};
    m_place = ajusterAuxEcrans(retenue, ecrans, m_fenetre.minimumSize());
    if (m_place.cadre.isValid()) {
        m_fenetre.resize(m_place.cadre.size());
        if (m_place.positionConnue && positionsPermises())
            m_fenetre.setFramePosition(m_place.cadre.topLeft());
    }
    if (m_place.agrandie)
        m_fenetre.showMaximized();
    else
        m_fenetre.show();
}

void FenetrePrincipale::ramener(const QString& jetonActivation)
{
    // Sous Wayland, seul un jeton du bureau permet de passer devant : celui du second
    // lancement, que le greffon Wayland de Qt lit dans l'environnement et consomme.
    if (!jetonActivation.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", jetonActivation.toUtf8());
    // Réduite, certaines plateformes oublient qu'elle était agrandie : la place notée le sait.
    Qt::WindowStates etats = m_fenetre.windowStates() & ~Qt::WindowMinimized;
    if (m_place.agrandie)
        etats |= Qt::WindowMaximized;
    m_fenetre.setWindowStates(etats);
    // Pas show() : il remettrait la fenêtre dans son état normal.
    m_fenetre.setVisible(true);
    m_fenetre.raise();
    m_fenetre.requestActivate();
}

void FenetrePrincipale::noter()
{
    const Qt::WindowStates etats = m_fenetre.windowStates();
    // Réduite ou en plein écran, la fenêtre garde la place qu'elle retrouvera.
    if (etats & (Qt::WindowMinimized | Qt::WindowFullScreen) || !m_fenetre.isVisible())
        return;
    m_place.agrandie = etats.testFlag(Qt::WindowMaximized);
    if (!m_place.agrandie) {
        m_place.cadre = QRect(m_fenetre.framePosition(), m_fenetre.size());
        m_place.positionConnue = positionsPermises();
    }
    m_attente.start();
}

void FenetrePrincipale::ranger()
{
    m_attente.stop();
    if (!m_place.cadre.isValid())
        return;
    const QString texte = texteDePlace(m_place);
    if (texte == m_range)
        return;
    m_range = texte;
    m_store.ecrireTexte(Store::Cle::Fenetre, texte);
}
