// Variant file names from roster ids: never a path out of the folder, never
// a device name on Windows, never one file for two students.
#include "course/VariantFileName.h"

#include "PrintQString.h"

#include <gtest/gtest.h>

namespace packetsim::test {
namespace {

struct IdName {
    const char16_t* id;
    const char16_t* name;
};

class VariantFileNameOf : public testing::TestWithParam<IdName> {};

TEST_P(VariantFileNameOf, IsAPlainNameInTheFolder) {
    const QString name = VariantFileName(QString::fromUtf16(GetParam().id));
    EXPECT_EQ(name, QString::fromUtf16(GetParam().name));
    EXPECT_FALSE(name.contains(u'/') || name.contains(u'\\') || name.contains(u':'));
    EXPECT_FALSE(name.startsWith(u'.'));
}

INSTANTIATE_TEST_SUITE_P(
    Table, VariantFileNameOf,
    testing::Values(IdName{u"2021001", u"2021001.variant"},
                    IdName{u"ivanov@uni.ru", u"ivanov@uni.ru.variant"},
                    IdName{u"Иванов-1", u"Иванов-1.variant"},
                    IdName{u"../../etc/passwd", u"_.._etc_passwd.variant"}, IdName{u"..", u"student.variant"},
                    IdName{u".", u"student.variant"}, IdName{u"C:\\Windows\\x", u"C__Windows_x.variant"},
                    IdName{u"a b\tc", u"a_b_c.variant"}, IdName{u"con", u"_con.variant"},
                    IdName{u"LPT1.txt", u"_LPT1.txt.variant"}, IdName{u"COM10", u"COM10.variant"},
                    IdName{u"name.", u"name.variant"}, IdName{u"\U0001F600", u"__.variant"}));

TEST(VariantFileNames, TwoIdsOfOneNameGetTwoFilesAndLongIdsAreCut) {
    Roster roster;
    for (const char16_t* id : {u"a/b", u"A_B", u"a_b", u"c"}) {
        roster.students.push_back({QString::fromUtf16(id), QStringLiteral("Студент"), {}, 0});
    }
    roster.students.push_back({QString(300, u'x'), QStringLiteral("Студент"), {}, 0});
    const std::vector<QString> names = VariantFileNames(roster);
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(names[0], QStringLiteral("a_b.variant"));
    EXPECT_EQ(names[1], QStringLiteral("A_B-2.variant"));
    EXPECT_EQ(names[2], QStringLiteral("a_b-3.variant"));
    EXPECT_EQ(names[3], QStringLiteral("c.variant"));
    EXPECT_EQ(names[4], QString(MaxVariantFileStem, u'x') + QStringLiteral(".variant"));
}

} // namespace
} // namespace packetsim::test
