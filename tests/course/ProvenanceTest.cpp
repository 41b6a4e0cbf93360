// The provenance line: written and read back the same, readable after a
// word processor or a typist changed its blanks, and refused with a reason
// when anything else in it changed.
#include "course/Provenance.h"

#include "PrintQString.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

Provenance Sample() {
    Provenance provenance;
    provenance.parameters = ModelParameters::defaults();
    provenance.parameters.texts[0] = QStringLiteral("0.14");
    provenance.parameters.texts[1] = QStringLiteral("16");
    provenance.parameters.failures = true;
    provenance.failuresSwitched = false;
    provenance.seed = 4015279021370121;
    provenance.run = 3;
    provenance.drawnBefore = 1234;
    provenance.variant = VariantMark{QStringLiteral("2021001"), QStringLiteral("Zadanie2"), 0};
    provenance.version = QStringLiteral("1.4.0");
    return provenance;
}

TEST(ProvenanceLine, HoldsEveryItemInOrderAndACheckCodeOverThem) {
    Provenance provenance = Sample();
    provenance.parameters.texts = {"0.14", "16", "18", "15", "20", "12", "5", "6", "10", "200"};
    const QString content = QStringLiteral(
        "lambda1=0.14 t2=16 t3=18 t4=15 t5=20 t6=12 capacityA=5 capacityB=6 capacityP=10 packets=200 "
        "failures=on switched=no seed=4015279021370121 run=3 drawn=1234 student=2021001 assignment=Zadanie2 "
        "attempt=0 version=1.4.0");
    const QString code = QString::fromLatin1(
        QCryptographicHash::hash(content.toUtf8(), QCryptographicHash::Sha256).toHex().left(8));
    EXPECT_EQ(ProvenanceLine(provenance), QStringLiteral("Параметры прогона: ") + content + " check=" + code);
}

TEST(ProvenanceLine, ReadsBackWhatItWrote) {
    Provenance withVariant = Sample();
    // What a field or an id may hold that a blank-separated line cannot show as it is.
    withVariant.parameters.texts[2] = QStringLiteral(" 1 5=x%");
    withVariant.parameters.texts[3] = QStringLiteral("$1F");
    withVariant.parameters.texts[4] = QStringLiteral("1e-3");
    withVariant.variant = VariantMark{QStringLiteral("Иванов И.И. (ИВТ-21)"), QStringLiteral("Задание 2"), 7};
    withVariant.failuresSwitched = true;
    withVariant.parameters.failures = false;
    withVariant.seed = 18446744073709551615u;
    Provenance without = Sample();
    without.variant.reset();
    without.parameters.texts[5] = QStringLiteral("\U0001F600");
    for (const Provenance& provenance : {Sample(), withVariant, without}) {
        const QString line = ProvenanceLine(provenance);
        EXPECT_EQ(line.count(u' '), provenance.variant ? 21 : 18) << line.toStdString();
        const ProvenanceReading reading = ReadProvenanceLine(line);
        ASSERT_TRUE(reading.provenance) << line.toStdString() << ": " << reading.reason.toStdString();
        EXPECT_EQ(*reading.provenance, provenance) << line.toStdString();
        EXPECT_TRUE(IsProvenanceLine(line));
    }
}

// A line as Word re-saves it or as it is typed from a printout.
TEST(ProvenanceLine, ReadsTheSameWhateverTheBlanksBetweenItsItems) {
    const QString line = ProvenanceLine(Sample());
    const QString code = line.section(QStringLiteral("check="), 1);
    const QString retyped[] = {
        QStringLiteral("   ") + line + QStringLiteral("  \r"),
        QString(line).replace(u' ', QStringLiteral("  ")),
        QString(line).replace(QStringLiteral("Параметры "), QStringLiteral("Параметры\n")),
        QString(line).replace(u' ', QChar(0x00A0)),
        QString(line).replace(QStringLiteral(" t4="), QStringLiteral("\tt4=")),
        QString(line).replace(QStringLiteral(" seed="), QStringLiteral("\nseed=")),
        QString(line).replace(code, code.toUpper()),
    };
    for (const QString& text : retyped) {
        const ProvenanceReading reading = ReadProvenanceLine(text);
        ASSERT_TRUE(reading.provenance) << text.toStdString() << ": " << reading.reason.toStdString();
        EXPECT_EQ(*reading.provenance, Sample());
    }
}

struct Damage {
    const char* name;
    QString (*damage)(const QString& line);
    const char* reason; // a part of the reason given
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class DamagedProvenanceLine : public testing::TestWithParam<Damage> {};

TEST_P(DamagedProvenanceLine, IsRefusedWithItsReason) {
    const QString damaged = GetParam().damage(ProvenanceLine(Sample()));
    const ProvenanceReading reading = ReadProvenanceLine(damaged);
    EXPECT_FALSE(reading.provenance) << damaged.toStdString();
    EXPECT_TRUE(reading.reason.contains(QString::fromUtf8(GetParam().reason)))
        << damaged.toStdString() << "\n"
        << reading.reason.toStdString();
    EXPECT_LE(reading.reason.size(), 200);
}

QString Replace(const QString& line, const char* from, const char* to) {
    return QString(line).replace(QString::fromUtf8(from), QString::fromUtf8(to));
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedProvenanceLine,
    testing::Values(
        Damage{"FieldEdited", [](const QString& l) { return Replace(l, "t2=16", "t2=17"); }, "код проверки"},
        Damage{"StudentSwapped",
               [](const QString& l) { return Replace(l, "student=2021001", "student=2021002"); },
               "код проверки"},
        Damage{"CheckEdited",
               [](const QString& l) { return l.left(l.size() - 1) + (l.endsWith(u'0') ? u'1' : u'0'); },
               "код проверки"},
        Damage{"Truncated", [](const QString& l) { return l.left(l.size() / 2); }, "кончилась"},
        Damage{"NoCheck", [](const QString& l) { return l.section(QStringLiteral(" check="), 0, 0); },
               "кончилась раньше, чем «check"},
        Damage{"ItemMissing", [](const QString& l) { return Replace(l, " t3=20", ""); }, "на месте «t3=…»"},
        Damage{"ItemsSwapped",
               [](const QString& l) { return Replace(l, "run=3 drawn=1234", "drawn=1234 run=3"); },
               "на месте «run=…»"},
        Damage{"Trailing", [](const QString& l) { return l + QStringLiteral(" more=1"); }, "лишнее"},
        Damage{"FailuresWord", [](const QString& l) { return Replace(l, "failures=on", "failures=yes"); },
               "не on и не off"},
        Damage{"SeedWord", [](const QString& l) { return Replace(l, "seed=4015279021370121", "seed=40x5"); },
               "не число"},
        Damage{
            "SeedOver64Bits",
            [](const QString& l) { return Replace(l, "seed=4015279021370121", "seed=18446744073709551616"); },
            "не число"},
        Damage{"LeadingZero", [](const QString& l) { return Replace(l, "run=3", "run=03"); }, "не число"},
        Damage{"RunZero", [](const QString& l) { return Replace(l, "run=3", "run=0"); }, "run=0"},
        Damage{"LowerCaseEscape", [](const QString& l) { return Replace(l, "t2=16", "t2=1%2c6"); },
               "записано не так"},
        Damage{"NeedlessEscape", [](const QString& l) { return Replace(l, "t2=16", "t2=%316"); },
               "записано не так"},
        Damage{"CutEscape", [](const QString& l) { return Replace(l, "t2=16", "t2=16%2"); },
               "записано не так"},
        Damage{"BadUtf8", [](const QString& l) { return Replace(l, "t2=16", "t2=%FF"); }, "записано не так"},
        Damage{"Punctuation", [](const QString& l) { return Replace(l, "t2=16", "t2=1;6"); },
               "записано не так"},
        Damage{"NoLabel", [](const QString& l) { return l.mid(5); }, "не начинается"},
        Damage{"Huge", [](const QString& l) { return l + QString(MaxProvenanceLine, u' '); }, "длиннее"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProvenanceLine, IsFoundOnlyWhereALineBeginsWithTheLabel) {
    EXPECT_TRUE(IsProvenanceLine(u"  Параметры прогона: x"));
    EXPECT_FALSE(IsProvenanceLine(u"Отчёт. Параметры прогона: x"));
    EXPECT_FALSE(IsProvenanceLine(u""));
}

} // namespace
} // namespace packetsim::test
