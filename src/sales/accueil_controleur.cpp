/*
 * Turns the router state and sales of a zone into the values a QML home tab binds to, and re-reads
 * them while its window is shown. The signals of the attached Donnees are relayed as the
 * controller's own, and the getters read that object afresh on each call, so no router value is
 * copied here. Window changes and the end of QML construction decide whether the two timers run,
 * and both start and stop together. Bars and sales details are dated from one stored "now", so
 * they agree on which day is today.
 */
#include "accueil_controleur.h"

#include "app/argent.h"
#include "app/store.h"
#include "app/tache.h"
#include "sales/repartition.h"

#include <QColor>

#include <algorithm>
#include <iterator>

namespace {

// Monday comes first because the table is read at dayOfWeek() - 1: a Friday is day 5 and takes
// entry 4.
constexpr const char* joursSemaine[] = {"lundi",    "mardi",  "mercredi", "jeudi",
                                        "vendredi", "samedi", "dimanche"};
constexpr const char* moisAbreges[] = {"janv", "fevr", "mars", "avr", "mai", "juin",
                                       "juil", "aout", "sept", "oct", "nov", "dec"};
// These names hold accents and must be decoded as UTF-8; read as Latin-1, the "é" of "février"
// would become two characters.
constexpr const char* moisEntiers[] = {"janvier",   "février", "mars",     "avril",
                                       "mai",       "juin",    "juillet",  "août",
                                       "septembre", "octobre", "novembre", "décembre"};
// Le dimanche d'abord, comme le veut l'étiquette des barres ; QDate compte du lundi (1) au
// dimanche (7).
constexpr const char* joursCourts[] = {"Dim", "Lun", "Mar", "Mer", "Jeu", "Ven", "Sam"};

// The layout is 0xAARRGGBB, but QColor::fromRgb ignores the alpha byte and gives an opaque colour.
constexpr QRgb vert = 0xFF12B76A;
constexpr QRgb violet = 0xFF7A5AF8;

} // namespace

AccueilControleur::AccueilControleur(QObject* parent)
    : QObject(parent)
    , m_maintenant(QDateTime::currentDateTime())
{
    // Only the periods are set here. The timers start once the QML properties are in place and the
    // window's visibility is known.
    m_minuterieLegere.setInterval(intervalleLeger);
    m_minuterieHorloge.setInterval(intervalleHorloge);
    connect(&m_minuterieLegere, &QTimer::timeout, this, [this] { lancerTache(rafraichirLeger()); });
    connect(&m_minuterieHorloge, &QTimer::timeout, this, &AccueilControleur::remettreHeure);
    if (Store* store = Store::instance())
        connect(store, &Store::revisionChanged, this, &AccueilControleur::relireAnnonces);
    // The signal reports later changes only, so what the store already holds is read once by hand.
    relireAnnonces();
}

void AccueilControleur::setDonnees(Donnees* donnees)
{
    if (m_donnees == donnees)
        return;
    // Without this, the zone just left would go on triggering this controller's signals. m_donnees
    // is a QPointer, so an object already destroyed reads as null and is skipped.
    if (m_donnees)
        disconnect(m_donnees, nullptr, this, nullptr);
    m_donnees = donnees;
    if (donnees) {
        connect(donnees, &Donnees::ressourceChanged, this, &AccueilControleur::ressourceChanged);
        // chargement() combines the resource, the progress of the sales computation and the error,
        // so three different signals must make QML evaluate it again.
        connect(donnees, &Donnees::ressourceChanged, this, &AccueilControleur::chargementChanged);
        connect(donnees, &Donnees::erreurChanged, this, &AccueilControleur::chargementChanged);
        connect(donnees, &Donnees::compteursChanged, this, &AccueilControleur::chargementChanged);
        connect(donnees, &Donnees::ventesChanged, this, &AccueilControleur::barresChanged);
    }
    // A change of source, even to null, alters every value derived from it, so the bindings are
    // told at once instead of waiting for the next read.
    emit donneesChanged();
    emit ressourceChanged();
    emit chargementChanged();
    emit barresChanged();
}

void AccueilControleur::setFenetre(QWindow* fenetre)
{
    if (m_fenetre == fenetre)
        return;
    if (m_fenetre)
        disconnect(m_fenetre, nullptr, this, nullptr);
    m_fenetre = fenetre;
    if (fenetre)
        connect(fenetre, &QWindow::visibilityChanged, this, &AccueilControleur::suivreFenetre);
    emit fenetreChanged();
    // While QML is still assigning properties the window is only stored. Following it then would
    // see a passage to the foreground and send a light read before construction ends.
    if (m_complet)
        suivreFenetre();
}

void AccueilControleur::componentComplete()
{
    m_complet = true;
    remettreHeure();
    // L'accueil vient de lancer la lecture complète de la zone : pas de relecture légère en plus.
    m_premierPlan = auPremierPlan();
    // If the window is hidden at this point nothing starts, and suivreFenetre takes over at the
    // first visibility change.
    if (m_premierPlan)
        demarrerMinuteries();
}

bool AccueilControleur::auPremierPlan() const
{
    // Sans fenêtre (un test, une capture), l'onglet est tenu pour visible. Une fenêtre qui perd
    // le focus reste au premier plan : seules la réduction et la fermeture comptent.
    if (!m_fenetre)
        return true;
    const QWindow::Visibility visibilite = m_fenetre->visibility();
    return visibilite != QWindow::Hidden && visibilite != QWindow::Minimized;
}

void AccueilControleur::suivreFenetre()
{
    const bool premierPlan = auPremierPlan();
    // visibilityChanged also fires between, say, windowed and maximized. Only a real passage
    // between shown and not shown goes further, otherwise each resize of that kind would cost a
    // router read.
    if (premierPlan == m_premierPlan)
        return;
    m_premierPlan = premierPlan;
    if (!premierPlan) {
        arreterMinuteries();
        return;
    }
    demarrerMinuteries();
    remettreHeure();
    lancerTache(rafraichirLeger());
}

void AccueilControleur::demarrerMinuteries()
{
    // Calling start() on a running QTimer restarts its period, so an active timer is left alone.
    if (!m_minuterieLegere.isActive())
        m_minuterieLegere.start();
    if (!m_minuterieHorloge.isActive())
        m_minuterieHorloge.start();
    emit minuteriesChanged();
}

void AccueilControleur::arreterMinuteries()
{
    m_minuterieLegere.stop();
    m_minuterieHorloge.stop();
    emit minuteriesChanged();
}

bool AccueilControleur::minuteriesActives() const
{
    return m_minuterieLegere.isActive() && m_minuterieHorloge.isActive();
}

void AccueilControleur::remettreHeure()
{
    m_maintenant = QDateTime::currentDateTime();
    emit maintenantChanged();
    // Le jour a pu changer depuis la dernière fois : les barres se datent sur « maintenant ».
    emit barresChanged();
}

QCoro::Task<> AccueilControleur::rafraichirLeger()
{
    // The local pointer keeps the zone this read was launched for, even if setDonnees changes the
    // member during the wait.
    const QPointer<Donnees> donnees = m_donnees;
    if (!donnees)
        co_return;
    // The controller may be destroyed while the coroutine is suspended, so its members are touched
    // again only if this pointer still holds.
    const QPointer<AccueilControleur> garde(this);
    // This is a counter and not a flag because nothing prevents overlap: a reply slower than the
    // eight-second period lets a second read leave before the first returns.
    ++m_legersEnCours;
    co_await donnees->rafraichirLeger();
    if (garde)
        --m_legersEnCours;
}

void AccueilControleur::rafraichir() { lancerTache(rafraichirTout()); }

QCoro::Task<> AccueilControleur::rafraichirTout()
{
    const QPointer<Donnees> donnees = m_donnees;
    // A second pull during a full refresh returns at once, without waiting for the one under way.
    if (!donnees || m_enRafraichissement)
        co_return;
    const QPointer<AccueilControleur> garde(this);
    m_enRafraichissement = true;
    emit rafraichissementChanged();
    co_await donnees->rafraichirTout();
    if (!garde)
        co_return;
    m_enRafraichissement = false;
    emit rafraichissementChanged();
}

QString AccueilControleur::carte() const
{
    return m_donnees ? m_donnees->ressource().valeur(u"board-name") : QString();
}

QString AccueilControleur::version() const
{
    if (!m_donnees)
        return {};
    // « 7.16.2 (stable) » : seul le numéro compte.
    return m_donnees->ressource()
        .valeur(u"version")
        .section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
}

QString AccueilControleur::uptime() const
{
    return m_donnees ? m_donnees->ressource().valeur(u"uptime") : QString();
}

QString AccueilControleur::cpu() const
{
    return m_donnees ? m_donnees->ressource().valeur(u"cpu-load") : QString();
}

bool AccueilControleur::chargement() const
{
    // Before the router's first answer the resource is empty and this is false. An error also
    // makes it false, so a failed read does not leave the tab loading forever.
    return m_donnees && !m_donnees->ressource().estVide() && m_donnees->ventesCalculees() < 1 &&
           !m_donnees->erreur().has_value();
}

QList<BarreJour> AccueilControleur::barres() const
{
    // With no zone attached, an array of zeros still gives seven dated bars.
    return septJours(m_donnees ? m_donnees->septJours() : std::array<qint64, 7>{},
                     m_maintenant.date());
}

QVariantList AccueilControleur::barresQml() const
{
    QVariantList liste;
    // The value goes out as a double, the number type of QML, exact for integers up to 2^53. The
    // date is left out: QML names a bar by its index, which detailJour turns back into a day.
    for (const BarreJour& b : barres())
        liste.append(QVariantMap{{QStringLiteral("libelle"), b.libelle},
                                 {QStringLiteral("valeur"), double(b.valeur)}});
    return liste;
}

void AccueilControleur::relireAnnonces()
{
    const Store* store = Store::instance();
    QVariantList annonces;
    if (store) {
        for (const Annonce& a : store->annonces())
            annonces.append(QVariantMap{{QStringLiteral("texte"), a.value(QStringLiteral("texte"))},
                                        {QStringLiteral("image"), a.value(QStringLiteral("image"))},
                                        {QStringLiteral("lien"), a.value(QStringLiteral("lien"))}});
    }
    // A store revision that leaves the announcements identical emits nothing, so QML does not
    // rebuild its list.
    if (annonces != m_annonces) {
        m_annonces = annonces;
        emit annoncesChanged();
    }
    // La liste a pu raccourcir sous la page montrée : la dernière qui reste prend sa place.
    setIndexAnnonce(m_indexAnnonce);
}

void AccueilControleur::setIndexAnnonce(int index)
{
    // An empty list gives size - 1 = -1, raised to 0 because std::clamp requires its lower bound
    // not to exceed the upper. With three announcements, asking for index 5 keeps 2.
    const int borne = std::max(0, int(m_annonces.size()) - 1);
    const int retenu = std::clamp(index, 0, borne);
    if (retenu == m_indexAnnonce)
        return;
    m_indexAnnonce = retenu;
    emit indexAnnonceChanged();
}

// The instant must be valid: an invalid QDate answers 0 for its weekday and month, which would
// index the tables at -1. Hour and minute are padded to two digits, the day is not.
QString AccueilControleur::dateHeure(const QDateTime& instant)
{
    const QDate jour = instant.date();
    const QTime heure = instant.time();
    return QStringLiteral("%1 %2 %3  %4h%5")
        .arg(QString::fromUtf8(joursSemaine[jour.dayOfWeek() - 1]))
        .arg(jour.day())
        .arg(QString::fromUtf8(moisAbreges[jour.month() - 1]))
        .arg(heure.hour(), 2, 10, QLatin1Char('0'))
        .arg(heure.minute(), 2, 10, QLatin1Char('0'));
}

QString AccueilControleur::moisEnClair(int mois)
{
    return QString::fromUtf8(moisEntiers[std::clamp(mois - 1, 0, 11)]);
}

QList<BarreJour> AccueilControleur::septJours(const std::array<qint64, 7>& recettes,
                                              QDate aujourdhui)
{
    QList<BarreJour> barres;
    for (int i = 0; i < 7; ++i) {
        // Entry 0 of the takings is the oldest day. If today is Tuesday 5 March 2024, i = 0 gives
        // Wednesday 28 February and i = 6 gives today.
        const QDate jour = aujourdhui.addDays(i - 6);
        // The modulo brings Sunday, day 7, to entry 0 and leaves Monday to Saturday at 1 to 6.
        barres.append({QString::fromLatin1(joursCourts[jour.dayOfWeek() % 7]), recettes[i], jour});
    }
    return barres;
}

QString AccueilControleur::jourEnClair(QDate jour)
{
    return QStringLiteral("%1/%2/%3").arg(jour.day()).arg(jour.month()).arg(jour.year());
}

QString AccueilControleur::moisAnnee(QDate jour)
{
    return moisEnClair(jour.month()) + QLatin1Char(' ') + QString::number(jour.year());
}

QVariantMap AccueilControleur::detail(const QString& titre, const QString& sousTitre,
                                      const QList<Vente>& ventes, const QColor& couleur)
{
    const qint64 total = totalVentes(ventes);
    QVariantList parts;
    int position = 0;
    for (const PartForfait& part : repartitionParForfait(ventes)) {
        // The fraction is the share of the total: 1500 out of 6000 gives 0.25. A zero total, as
        // with no sales or free tickets, gives 0 instead of a division by zero. The colour follows
        // the rank in the breakdown, not the plan itself.
        parts.append(QVariantMap{
            {QStringLiteral("libelle"), part.forfait + QStringLiteral("  —  ") +
                                            QString::number(part.nombre) +
                                            QStringLiteral(" ticket(s)")},
            {QStringLiteral("valeur"), argent(double(part.montant)) + QStringLiteral(" F")},
            {QStringLiteral("fraction"), total > 0 ? double(part.montant) / double(total) : 0.0},
            {QStringLiteral("couleur"), couleurPart(position++)}});
    }
    return {{QStringLiteral("titre"), titre},
            {QStringLiteral("sousTitre"), sousTitre},
            {QStringLiteral("couleur"), couleur},
            {QStringLiteral("total"), double(total)},
            {QStringLiteral("nombre"), int(ventes.size())},
            {QStringLiteral("parts"), parts}};
}

const QList<Vente>& AccueilControleur::ventes() const
{
    // The function returns a reference, so the empty list must outlive the call, hence the static.
    static const QList<Vente> aucune;
    return m_donnees ? m_donnees->ventes() : aucune;
}

namespace {

// Les ventes dont le jour tombe entre deux dates du calendrier. Elles sont datées à l'heure murale
// du routeur, comme les totaux les comptent : leur jour se lit tel quel, sans conversion de fuseau
// (des dizaines de milliers sur un an). Comparer des jours est une comparaison d'entiers. Le compte
// passe d'abord : une liste qui grandit recopie chaque vente à chaque agrandissement (le mois
// d'une grosse zone en coûtait trois fois plus).
QList<Vente> ventesEntre(const QList<Vente>& ventes, QDate premier, QDate dernier)
{
    // Both bounds are included, which lets a single day be asked for by passing the same date
    // twice. Counting and copying share this test, so the space reserved is exactly the space
    // used.
    const auto retenue = [&](const Vente& v) {
        const QDate d = v.date.jour;
        return d >= premier && d <= dernier;
    };
    QList<Vente> retenues;
    retenues.reserve(std::count_if(ventes.cbegin(), ventes.cend(), retenue));
    std::copy_if(ventes.cbegin(), ventes.cend(), std::back_inserter(retenues), retenue);
    return retenues;
}

} // namespace

QList<Vente> AccueilControleur::ventesDuJour(const QList<Vente>& ventes, QDate jour)
{
    return ventesEntre(ventes, jour, jour);
}

QList<Vente> AccueilControleur::ventesDuMois(const QList<Vente>& ventes, QDate jour)
{
    const QDate premier(jour.year(), jour.month(), 1);
    // The last day is the eve of the next month's first, which handles month lengths, leap years
    // and December: for February 2024, 1 March minus one day is the 29th.
    return ventesEntre(ventes, premier, premier.addMonths(1).addDays(-1));
}

QVariantMap AccueilControleur::detailAujourdhui() const
{
    // The stored time is used rather than the clock, so just after midnight the sheet still
    // matches the bars on screen until remettreHeure moves both.
    const QDate jour = m_maintenant.date();
    return detail(QStringLiteral("Recette d'aujourd'hui"), jourEnClair(jour),
                  ventesDuJour(ventes(), jour), QColor::fromRgb(vert));
}

QVariantMap AccueilControleur::detailMois() const
{
    const QDate jour = m_maintenant.date();
    return detail(QStringLiteral("Recette du mois"), moisAnnee(jour), ventesDuMois(ventes(), jour),
                  QColor::fromRgb(violet));
}

QVariantMap AccueilControleur::detailJour(int indice) const
{
    if (indice < 0 || indice > 6)
        return {};
    // The offset is the one septJours uses, so the sheet opens on the day of the bar pressed:
    // index 4 is two days ago.
    const QDate jour = m_maintenant.date().addDays(indice - 6);
    return detail(QStringLiteral("Recette du jour"), jourEnClair(jour),
                  ventesDuJour(ventes(), jour), QColor::fromRgb(vert));
}
