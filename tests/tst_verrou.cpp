#include "app/attente.h"
#include "app/store.h"
#include "commun.h"
#include "lock/delai_verrou.h"
#include "lock/nouveau_code.h"
#include "lock/verrou.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <QCoroTask>

#include <algorithm>
#include <array>
#include <chrono>

using namespace std::chrono_literals;

namespace {

const QString codeSix = QStringLiteral("582047");
const QString codeFaux = QStringLiteral("917364");

// Un verrou sur les préférences du test, avec une horloge que le test avance lui-même.
struct Banc {
    Store store;
    std::chrono::milliseconds maintenant = 1h;
    Verrou verrou{store, [this] { return maintenant; }};

    Banc()
    {
        attendre(store.init());
        verrou.init();
    }

    QString empreinteRangee() const
    {
        return store.texte(Store::Cle::VerrouCode).value_or(QString());
    }
};

// Ce que fait le pavé : une vérification dès le quatrième chiffre, puis à chaque chiffre, jusqu'à
// ce que le code passe ou que six chiffres soient tapés.
bool taperSurLePave(Verrou& verrou, const QString& chiffres)
{
    for (qsizetype n = 4; n <= chiffres.size(); ++n) {
        if (attendre(verrou.verifierCode(chiffres.left(n))))
            return true;
    }
    return false;
}

// L'empreinte comme l'écrivaient les versions d'avant : SHA-256 de « sel|code » en hexadécimal,
// le sel (16 octets tirés au hasard) en Base64 pour URL avec remplissage.
struct AncienneForme {
    QString sel;
    QString empreinte;
};

AncienneForme ancienneForme(const QString& code, bool avecSel)
{
    QString sel;
    if (avecSel) {
        std::array<quint32, 4> octets{};
        QRandomGenerator::system()->fillRange(octets.data(), octets.size());
        sel = QString::fromLatin1(
            QByteArray(reinterpret_cast<const char*>(octets.data()), sizeof octets)
                .toBase64(QByteArray::Base64UrlEncoding));
    }
    const QByteArray empreinte =
        QCryptographicHash::hash((sel + u'|' + code).toUtf8(), QCryptographicHash::Sha256);
    return {sel, QString::fromLatin1(empreinte.toHex())};
}

QCoro::Task<> noter(QCoro::Task<bool> verification, QList<std::pair<int, bool>>* journal, int rang)
{
    const bool resultat = co_await verification;
    journal->append({rang, resultat});
}

} // namespace

class TestVerrou : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { preparerTest(); }

    void init()
    {
        QSettings().clear();
        QSettings().sync();
    }

    void nouveauCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("repetition");
        QTest::addColumn<QString>("erreur");

        const QString longueur = QStringLiteral("Le code doit avoir 4 a 6 chiffres.");
        const QString differents = QStringLiteral("Les deux codes ne sont pas identiques.");
        const QString facile = QStringLiteral("Ce code est trop facile a deviner.");

        const auto ligne = [](const char* nom, const QString& code, const QString& repetition,
                              const QString& erreur) {
            QTest::newRow(nom) << code << repetition << erreur;
        };
        ligne("quatre chiffres", "1235", "1235", "");
        ligne("six chiffres", "582047", "582047", "");
        ligne("espaces autour des deux", " 4829 ", "4829\t", "");
        ligne("la suite sur cinq chiffres", "12345", "12345", "");
        ligne("vide", "", "", longueur);
        ligne("trois chiffres", "482", "482", longueur);
        ligne("sept chiffres", "5820471", "5820471", longueur);
        ligne("une lettre", "48a9", "48a9", longueur);
        ligne("espace au milieu", "48 29", "48 29", longueur);
        ligne("chiffres arabes orientaux", QStringLiteral("٤٨٢٩"), QStringLiteral("٤٨٢٩"),
              longueur);
        ligne("longueur avant différence", "482", "4829", longueur);
        ligne("différents", "4829", "4828", differents);
        ligne("répétition vide", "4829", "", differents);
        ligne("différence avant facilité", "1111", "2222", differents);
        ligne("un chiffre répété", "1111", "1111", facile);
        ligne("six fois le même", "999999", "999999", facile);
        ligne("zéros", "0000", "0000", facile);
        ligne("la suite", "1234", "1234", facile);
    }

    void nouveauCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, repetition);
        QFETCH(QString, erreur);
        QCOMPARE(erreurNouveauCode(code, repetition), erreur);
    }

    void attente_data()
    {
        QTest::addColumn<int>("essais");
        QTest::addColumn<int>("secondes");
        QTest::newRow("aucun") << 0 << 0;
        QTest::newRow("quatre") << 4 << 0;
        QTest::newRow("cinq") << 5 << 1;
        QTest::newRow("six") << 6 << 2;
        QTest::newRow("neuf") << 9 << 5;
        QTest::newRow("trente-trois") << 33 << 29;
        QTest::newRow("trente-quatre") << 34 << 30;
        QTest::newRow("bien au-delà") << 400 << 30;
    }

    void attente()
    {
        QFETCH(int, essais);
        QFETCH(int, secondes);
        QCOMPARE(Verrou::attente(essais), std::chrono::seconds(secondes));
    }

    void definirVerifierRetirer()
    {
        Banc b;
        QVERIFY(!b.verrou.estActif());
        QVERIFY(!b.verrou.verrouille());

        attendre(b.verrou.definirCode(codeSix));
        QVERIFY(b.verrou.estActif());
        QVERIFY(!b.verrou.verrouille());
        QVERIFY(!attendre(b.verrou.verifierCode(codeFaux)));
        QCOMPARE(b.verrou.essaisRates(), 1);
        QVERIFY(attendre(b.verrou.verifierCode(codeSix)));
        QCOMPARE(b.verrou.essaisRates(), 0);

        // Une application protégée démarre verrouillée.
        Verrou relance(b.store);
        relance.init();
        QVERIFY(relance.verrouille());
        QVERIFY(attendre(relance.verifierCode(codeSix)));
        QVERIFY(!relance.verrouille());

        b.verrou.retirerCode();
        QVERIFY(!b.verrou.estActif());
        QVERIFY(!attendre(b.verrou.verifierCode(codeSix)));
        Verrou sansCode(b.store);
        sansCode.init();
        QVERIFY(!sansCode.verrouille());
    }

    void formeRangee()
    {
        Banc b;
        b.store.ecrireTexte(Store::Cle::VerrouSel, QStringLiteral("AAAAAAAAAAAAAAAAAAAAAA=="));
        attendre(b.verrou.definirCode(codeSix));
        const QString premiere = b.empreinteRangee();
        QVERIFY(premiere.startsWith(u"$argon2id$"));
        QVERIFY(!premiere.contains(codeSix));
        QCOMPARE(b.store.texte(Store::Cle::VerrouSel), std::nullopt);
        QVERIFY(!contenuDuFichier().contains(codeSix.toLatin1()));

        // Salée : le même code redéfini ne donne pas la même empreinte.
        attendre(b.verrou.definirCode(codeSix));
        QVERIFY(b.empreinteRangee() != premiere);
        QVERIFY(attendre(b.verrou.verifierCode(codeSix)));
    }

    void empreinteIllisible()
    {
        Banc b;
        b.store.ecrireTexte(Store::Cle::VerrouCode, QStringLiteral("$argon2id$abîmée"));
        QVERIFY(b.verrou.estActif());
        QVERIFY(!attendre(b.verrou.verifierCode(codeSix)));
        QVERIFY(!attendre(b.verrou.verifierCode(QString())));
        QCOMPARE(b.verrou.essaisRates(), 2);
    }

    void ancienneFormeRemplacee_data()
    {
        QTest::addColumn<bool>("avecSel");
        QTest::newRow("avec son sel") << true;
        QTest::newRow("sel absent") << false;
    }

    void ancienneFormeRemplacee()
    {
        QFETCH(bool, avecSel);
        Banc b;
        const AncienneForme ancienne = ancienneForme(codeSix, avecSel);
        if (avecSel)
            b.store.ecrireTexte(Store::Cle::VerrouSel, ancienne.sel);
        b.store.ecrireTexte(Store::Cle::VerrouCode, ancienne.empreinte);
        b.verrou.init();
        QVERIFY(b.verrou.verrouille());

        QVERIFY(!attendre(b.verrou.verifierCode(codeFaux)));
        QCOMPARE(b.empreinteRangee(), ancienne.empreinte);

        QVERIFY(attendre(b.verrou.verifierCode(codeSix)));
        QVERIFY(!b.verrou.verrouille());
        QCOMPARE(b.verrou.essaisRates(), 0);
        QVERIFY(b.empreinteRangee().startsWith(u"$argon2id$"));
        QCOMPARE(b.store.texte(Store::Cle::VerrouSel), std::nullopt);
        QVERIFY(!contenuDuFichier().contains(codeSix.toLatin1()));

        QVERIFY(attendre(b.verrou.verifierCode(codeSix)));
        QVERIFY(!attendre(b.verrou.verifierCode(codeFaux)));
    }

    void essaisDuPave()
    {
        Banc b;
        attendre(b.verrou.definirCode(codeSix));

        // Tapé juste, un code de six chiffres échoue d'abord à quatre puis à cinq chiffres.
        QVERIFY(!attendre(b.verrou.verifierCode(codeSix.left(4))));
        QVERIFY(!attendre(b.verrou.verifierCode(codeSix.left(5))));
        QCOMPARE(b.verrou.essaisRates(), 2);
        QVERIFY(attendre(b.verrou.verifierCode(codeSix)));
        QCOMPARE(b.verrou.essaisRates(), 0);

        const std::array<std::pair<int, int>, 4> attendus{{{3, 0}, {6, 2}, {9, 5}, {12, 8}}};
        for (const auto& [essais, secondes] : attendus) {
            QVERIFY(!taperSurLePave(b.verrou, codeFaux));
            QCOMPARE(b.verrou.essaisRates(), essais);
            QCOMPARE(Verrou::attente(b.verrou.essaisRates()), std::chrono::seconds(secondes));
        }

        // Le compteur survit à une relance ; seul un succès le remet à zéro.
        Verrou relance(b.store);
        relance.init();
        QCOMPARE(relance.essaisRates(), 12);
        QVERIFY(taperSurLePave(relance, codeSix));
        QCOMPARE(relance.essaisRates(), 0);
    }

    void verificationsDansLOrdre()
    {
        Banc b;
        // Lancées sans attendre entre elles, comme le pavé à chaque chiffre ; la définition
        // aussi passe avant la vérification qui la suit.
        QList<std::pair<int, bool>> journal;
        QCoro::Task<> definition = b.verrou.definirCode(codeSix);
        std::array<QCoro::Task<>, 4> taches{
            noter(b.verrou.verifierCode(codeSix.left(4)), &journal, 0),
            noter(b.verrou.verifierCode(codeSix.left(5)), &journal, 1),
            noter(b.verrou.verifierCode(codeSix), &journal, 2),
            noter(b.verrou.verifierCode(codeFaux.left(4)), &journal, 3),
        };
        attendre(std::move(definition));
        for (QCoro::Task<>& tache : taches)
            attendre(std::move(tache));

        // La dernière, partie avant que la troisième ouvre l'application, ne compte pas comme
        // un essai manqué.
        const QList<std::pair<int, bool>> attendu{{0, false}, {1, false}, {2, true}, {3, false}};
        QCOMPARE(journal, attendu);
        QCOMPARE(b.verrou.essaisRates(), 0);
    }

    void absence_data()
    {
        QTest::addColumn<QString>("delai");
        QTest::addColumn<bool>("avecCode");
        QTest::addColumn<int>("secondes");
        QTest::addColumn<bool>("verrouille");

        QTest::newRow("4:59 sur 5 min") << "Après 5 minutes" << true << 299 << false;
        QTest::newRow("5:00 sur 5 min") << "Après 5 minutes" << true << 300 << true;
        QTest::newRow("2 s à chaque ouverture") << "A chaque ouverture" << true << 2 << false;
        QTest::newRow("3 s à chaque ouverture") << "A chaque ouverture" << true << 3 << true;
        QTest::newRow("29:59 sur 30 min") << "Après 30 minutes" << true << 1799 << false;
        QTest::newRow("30:00 sur 30 min") << "Après 30 minutes" << true << 1800 << true;
        QTest::newRow("sans code, une heure") << "A chaque ouverture" << false << 3600 << false;
    }

    void absence()
    {
        QFETCH(QString, delai);
        QFETCH(bool, avecCode);
        QFETCH(int, secondes);
        QFETCH(bool, verrouille);

        Banc b;
        const std::array delais{DelaiVerrou::immediat, DelaiVerrou::cinqMinutes,
                                DelaiVerrou::trenteMinutes};
        const auto choisi = std::find_if(delais.begin(), delais.end(),
                                         [&](DelaiVerrou d) { return libelleDelai(d) == delai; });
        QVERIFY(choisi != delais.end());
        b.verrou.setDelai(*choisi);
        if (avecCode)
            attendre(b.verrou.definirCode(codeSix));
        QSignalSpy changements(&b.verrou, &Verrou::verrouilleChanged);

        b.verrou.quitte();
        b.maintenant += std::chrono::seconds(secondes);
        b.verrou.revient();
        QCOMPARE(b.verrou.verrouille(), verrouille);
        QCOMPARE(changements.count(), verrouille ? 1 : 0);
    }

    void departGardeJusquAuDeverrouillage()
    {
        Banc b;
        b.verrou.setDelai(DelaiVerrou::immediat);
        attendre(b.verrou.definirCode(codeSix));

        // Un retour sans départ connu ne mesure rien.
        b.maintenant += 1h;
        b.verrou.revient();
        QVERIFY(!b.verrou.verrouille());

        // Deux retours de suite mesurent l'absence depuis le même départ.
        b.verrou.quitte();
        b.maintenant += 1s;
        b.verrou.revient();
        QVERIFY(!b.verrou.verrouille());
        b.maintenant += 2s;
        b.verrou.revient();
        QVERIFY(b.verrou.verrouille());

        // Ouvert par le code, le départ est oublié : rien ne reverrouille au retour suivant.
        QVERIFY(attendre(b.verrou.verifierCode(codeSix)));
        b.maintenant += 1h;
        b.verrou.revient();
        QVERIFY(!b.verrou.verrouille());
    }

    void demandeDEmpreinte()
    {
        Banc b;
        b.verrou.setDelai(DelaiVerrou::immediat);
        attendre(b.verrou.definirCode(codeSix));

        // Non activée : non tout de suite, et les allées et venues comptent aussitôt.
        QVERIFY(!attendre(b.verrou.demanderEmpreinte()));
        b.verrou.quitte();
        b.maintenant += 10min;

        b.verrou.setBiometrie(true);
        QCoro::Task<bool> demande = b.verrou.demanderEmpreinte();
        // La fenêtre du service fait partir et revenir l'application : ni l'un ni l'autre ne
        // compte, traîne comprise.
        b.verrou.revient();
        b.verrou.quitte();
        QVERIFY(!b.verrou.verrouille());
        QVERIFY(!attendre(std::move(demande)));
        QVERIFY(!b.verrou.verrouille());

        // Le départ d'avant la demande tient toujours.
        b.verrou.revient();
        QVERIFY(b.verrou.verrouille());
    }

    void biometrieIndisponibleSurLeBureau()
    {
        Banc b;
        QVERIFY(!attendre(b.verrou.biometrieDisponible()));
    }

    void retirerCoupeLaBiometrie()
    {
        Banc b;
        attendre(b.verrou.definirCode(codeSix));
        b.verrou.setBiometrie(true);
        QVERIFY(b.verrou.biometrieActive());

        b.verrou.retirerCode();
        QVERIFY(!b.verrou.biometrieActive());
        attendre(b.verrou.definirCode(codeSix));
        QVERIFY(!b.verrou.biometrieActive());
    }

    void retirerPendantUneVerification()
    {
        Banc b;
        attendre(b.verrou.definirCode(codeSix));
        QCoro::Task<bool> verification = b.verrou.verifierCode(codeFaux);
        b.verrou.retirerCode();
        QVERIFY(!attendre(std::move(verification)));
        QCOMPARE(b.verrou.essaisRates(), 0);
    }

    void delaiRange_data()
    {
        QTest::addColumn<QVariant>("range");
        QTest::addColumn<QString>("libelle");
        QTest::newRow("absent") << QVariant() << "Après 5 minutes";
        QTest::newRow("0") << QVariant(0) << "A chaque ouverture";
        QTest::newRow("2") << QVariant(2) << "Après 30 minutes";
        QTest::newRow("9") << QVariant(9) << "Après 30 minutes";
        QTest::newRow("-3") << QVariant(-3) << "A chaque ouverture";
    }

    void delaiRange()
    {
        QFETCH(QVariant, range);
        QFETCH(QString, libelle);
        if (range.isValid())
            QSettings().setValue(QStringLiteral("verrou.delai"), range);
        Banc b;
        QCOMPARE(libelleDelai(b.verrou.delai()), libelle);
    }
};

QTEST_GUILESS_MAIN(TestVerrou)
#include "tst_verrou.moc"
