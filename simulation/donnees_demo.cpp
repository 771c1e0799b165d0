#include "donnees_demo.h"

#include "hotspot/cles_mois.h"
#include "hotspot/commentaires.h"
#include "hotspot/scripts.h"
#include "hotspot/surveillance.h"
#include "routeros_simule.h"

#include <QRandomGenerator>

namespace {

// Un forfait tel que l'application l'écrit dans un profil du hotspot.
struct Offre {
    QString nom;
    ExpMode mode;
    int prix = 0;
    QString validite;
    bool verrouMac = false;
    QString volume;
};

struct Plan {
    Offre forfait;
    // La validité telle que l'application l'écrit dans les noms de lots (« 1j »).
    QString validiteCourte;
    QString debit;
    QString partages;
    QString dureeMax;
    // Sur cent ventes, combien pour ce forfait.
    int poids;
};

// Un lot de tickets : son forfait, son âge, et combien de ses tickets sont neufs, en service,
// expirés (encore là, bloqués à 1s) ou déjà retirés par la surveillance.
struct Lot {
    int plan;
    QString vendeur;
    int ageJours;
    int neufs;
    int enService;
    int expires;
    int retires;
};

const QString user = QStringLiteral("/ip/hotspot/user");

class Demonstration {
public:
    explicit Demonstration(RouterOsSimule& routeros)
        : m_routeros(routeros)
        , m_maintenant(routeros.horloge().maintenant())
    {
    }

    void charger();

private:
    QString code();
    QString mac();
    QString ip() { return QStringLiteral("10.5.50.%1").arg(m_alea.bounded(10, 250)); }
    QString date(QDate jour) const { return m_routeros.version().date(jour); }
    QString dateHeure(const QDateTime& instant) const
    {
        return m_routeros.version().dateHeure(instant);
    }
    // Le nom qu'un lot garde dans le commentaire des tickets, tirets retirés.
    QString nomLot(const QString& vendeur, const Plan& plan, const QDateTime& cree) const
    {
        return vendeur + QString::number(plan.forfait.prix) + u'F' + plan.validiteCourte +
               cree.toString(QStringLiteral("MMdd HH'h'mm"));
    }
    QString commentaire(const QString& lot, const QDateTime& cree)
    {
        return commentaireNeuf(lot, m_alea, cree.date());
    }
    void forfaits();
    void lot(const Lot& lot);
    void vente(const Plan& plan, const QDateTime& instant, const QString& code,
               const QString& commentaire);
    void historique();

    RouterOsSimule& m_routeros;
    QDateTime m_maintenant;
    // Toujours les mêmes tirages : les captures d'écran se ressemblent d'une fois sur l'autre.
    QRandomGenerator m_alea{20240518};
    QList<Plan> m_plans;
    int m_clientsConnectes = 0;
};

QString Demonstration::code()
{
    static const QString lettres = QStringLiteral("abcdefghjkmnpqrstuvwxyz23456789");
    QString c;
    for (int i = 0; i < 6; ++i)
        c += lettres[m_alea.bounded(int(lettres.size()))];
    return c;
}

QString Demonstration::mac()
{
    QStringList octets;
    for (int i = 0; i < 6; ++i)
        octets.append(
            QStringLiteral("%1").arg(m_alea.bounded(256), 2, 16, QLatin1Char('0')).toUpper());
    return octets.join(u':');
}

void Demonstration::forfaits()
{
    m_plans = {
        {{QStringLiteral("100F-1h"),
          ExpMode::supprimerEtEnregistrer,
          100,
          QStringLiteral("1h"),
          false,
          {}},
         QStringLiteral("1h"),
         QStringLiteral("1M/2M"),
         QStringLiteral("1"),
         QStringLiteral("1h"),
         40},
        {{QStringLiteral("200F-3h"),
          ExpMode::supprimerEtEnregistrer,
          200,
          QStringLiteral("3h"),
          false,
          {}},
         QStringLiteral("3h"),
         QStringLiteral("1M/2M"),
         QStringLiteral("1"),
         QStringLiteral("3h"),
         25},
        {{QStringLiteral("500F-1j"),
          ExpMode::supprimerEtEnregistrer,
          500,
          QStringLiteral("1d"),
          true,
          {}},
         QStringLiteral("1j"),
         QStringLiteral("2M/4M"),
         QStringLiteral("1"),
         {},
         20},
        {{QStringLiteral("1000F-7j"), ExpMode::avertirEtEnregistrer, 1000, QStringLiteral("7d"),
          false, QStringLiteral("5G")},
         QStringLiteral("7j"),
         QStringLiteral("2M/5M"),
         QStringLiteral("2"),
         {},
         10},
        {{QStringLiteral("5000F-30j"), ExpMode::supprimerEtEnregistrer, 5000, QStringLiteral("30d"),
          false, QStringLiteral("20G")},
         QStringLiteral("30j"),
         QStringLiteral("3M/8M"),
         QStringLiteral("3"),
         {},
         5},
    };
    for (const Plan& plan : std::as_const(m_plans)) {
        const Offre& f = plan.forfait;
        m_routeros.ajouter(
            QStringLiteral("/ip/hotspot/user/profile"),
            {{QStringLiteral("name"), f.nom},
             {QStringLiteral("shared-users"), plan.partages},
             {QStringLiteral("rate-limit"), plan.debit},
             {QStringLiteral("session-timeout"), plan.dureeMax},
             {QStringLiteral("status-autorefresh"), QStringLiteral("1m")},
             {QStringLiteral("on-login"),
              scriptOnLogin(f.mode, f.nom, f.prix, f.prix, f.validite, f.verrouMac, f.volume)}});
        Valeurs surveillance = attributsSurveillance(f.mode, f.nom);
        surveillance.append({QStringLiteral("start-date"), date(m_maintenant.date().addDays(-90))});
        m_routeros.ajouter(QStringLiteral("/system/scheduler"), surveillance);
    }
}

void Demonstration::vente(const Plan& plan, const QDateTime& instant, const QString& code,
                          const QString& commentaire)
{
    const QString jour = date(instant.date());
    const QStringList champs = {jour,
                                instant.time().toString(QStringLiteral("HH:mm:ss")),
                                code,
                                QString::number(plan.forfait.prix),
                                ip(),
                                mac(),
                                plan.forfait.validite,
                                plan.forfait.nom,
                                commentaire};
    m_routeros.ajouter(QStringLiteral("/system/script"),
                       {{QStringLiteral("name"), champs.join(QStringLiteral("-|-"))},
                        {QStringLiteral("owner"), cleMoisVente(instant.date())},
                        {QStringLiteral("source"), jour},
                        {QStringLiteral("comment"), QStringLiteral("mikhmon")}});
}

void Demonstration::lot(const Lot& lot)
{
    const Plan& plan = m_plans[lot.plan];
    const Offre& f = plan.forfait;
    const QDateTime cree = m_maintenant.addDays(-lot.ageJours).addSecs(-3 * 3600);
    const qint64 validite = lireDuree(f.validite).value_or(0);
    const QString octets =
        f.volume.isEmpty() ? QString() : QString::number(f.volume.chopped(1).toLongLong() << 30);
    const QString nom = nomLot(lot.vendeur, plan, cree);
    const int total = lot.neufs + lot.enService + lot.expires + lot.retires;
    for (int i = 0; i < total; ++i) {
        const QString c = code();
        const QString neuf = commentaire(nom, cree);
        Valeurs valeurs = {{QStringLiteral("name"), c},
                           {QStringLiteral("password"), c},
                           {QStringLiteral("profile"), f.nom},
                           {QStringLiteral("limit-uptime"), plan.dureeMax},
                           {QStringLiteral("limit-bytes-total"), octets},
                           {QStringLiteral("comment"), neuf}};
        if (i < lot.neufs) {
            m_routeros.ajouter(user, valeurs);
            continue;
        }
        // Première connexion : en service, elle date de moins d'une validité ; sinon de plus.
        const bool actif = i < lot.neufs + lot.enService;
        const qint64 plage =
            std::max<qint64>(60, (actif ? validite : cree.secsTo(m_maintenant) - validite));
        const QDateTime connexion = actif ? m_maintenant.addSecs(-m_alea.bounded(plage - 30) - 30)
                                          : cree.addSecs(m_alea.bounded(plage));
        vente(plan, connexion, c, neuf);
        if (i >= lot.neufs + lot.enService + lot.expires)
            continue;
        const QString adresseMac = mac();
        const qint64 utilise =
            std::min(connexion.secsTo(m_maintenant), lireDuree(plan.dureeMax).value_or(4 * 3600)) /
            3;
        valeurs +=
            {{QStringLiteral("comment"), dateHeure(connexion.addSecs(validite)) + u'|' + nom},
             {QStringLiteral("uptime"), dureeRouterOs(utilise + 1)},
             {QStringLiteral("bytes-in"), QString::number(utilise * 9100)},
             {QStringLiteral("bytes-out"), QString::number(utilise * 61000)}};
        if (f.verrouMac)
            valeurs.append({QStringLiteral("mac-address"), adresseMac});
        if (!actif)
            valeurs.append({QStringLiteral("limit-uptime"), QStringLiteral("1s")});
        m_routeros.ajouter(user, valeurs);
        if (actif && m_clientsConnectes < 7 && m_alea.bounded(3) > 0) {
            ++m_clientsConnectes;
            const qint64 duree = m_alea.bounded(int(std::min<qint64>(utilise, 5400)) + 60);
            m_routeros.ajouter(QStringLiteral("/ip/hotspot/active"),
                               {{QStringLiteral("user"), c},
                                {QStringLiteral("address"), ip()},
                                {QStringLiteral("mac-address"), adresseMac},
                                {QStringLiteral("uptime"), dureeRouterOs(duree)},
                                {QStringLiteral("idle-time"), dureeRouterOs(m_alea.bounded(40))},
                                {QStringLiteral("bytes-in"), QString::number(duree * 8700)},
                                {QStringLiteral("bytes-out"), QString::number(duree * 54000)}});
        }
    }
}

// Une année de ventes passées, faites de tickets que la surveillance a retirés depuis.
void Demonstration::historique()
{
    for (int jours = 365; jours >= 1; --jours) {
        const QDate jour = m_maintenant.date().addDays(-jours);
        // Plus de monde en fin de semaine.
        const int ventes = m_alea.bounded(4, 12) + (jour.dayOfWeek() >= 6 ? 6 : 0);
        for (int v = 0; v < ventes; ++v) {
            int tirage = m_alea.bounded(100);
            qsizetype p = 0;
            while (tirage >= m_plans[p].poids) {
                tirage -= m_plans[p].poids;
                ++p;
            }
            const QDateTime instant(
                jour, QTime(m_alea.bounded(7, 23), m_alea.bounded(60), m_alea.bounded(60)));
            const QDateTime cree(jour.addDays(-1), QTime(8, 30));
            vente(m_plans[p], instant, code(),
                  commentaire(nomLot(QString(), m_plans[p], cree), cree));
        }
    }
}

void Demonstration::charger()
{
    m_routeros.modifier(QStringLiteral("/system/identity"),
                        m_routeros.elements(QStringLiteral("/system/identity")).first().id,
                        {{QStringLiteral("name"), QStringLiteral("Wifi Akwa")}});
    forfaits();
    historique();
    m_routeros.ajouter(user, {{QStringLiteral("name"), QStringLiteral("admin")},
                              {QStringLiteral("password"), QStringLiteral("akwa2024")},
                              {QStringLiteral("profile"), QStringLiteral("default")}});
    const Lot lots[] = {
        {0, QString(), 0, 42, 5, 0, 3},
        {1, QStringLiteral("KIOSQUE"), 1, 20, 2, 0, 3},
        {2, QStringLiteral("KIOSQUE"), 2, 18, 8, 0, 4},
        {3, QStringLiteral("BOUTIQUE MARIE"), 10, 6, 8, 6, 0},
        {4, QString(), 20, 3, 7, 0, 0},
    };
    for (const Lot& l : lots)
        lot(l);
}

} // namespace

void chargerDemonstration(RouterOsSimule& routeros) { Demonstration(routeros).charger(); }
