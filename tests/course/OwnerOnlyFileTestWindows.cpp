// On Windows a new file takes the inheritable entries of its folder's access
// list, so a secret made as any other file is as readable as its folder. The
// folder here passes read access on to everyone; the secret must not take it.
#include "PrintQString.h"
#include "course/CourseSecret.h"
#include "course/OwnerOnlyFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>
// After <windows.h>, which they need.
#include <aclapi.h>
#include <sddl.h>

namespace packetsim::test {
namespace {

std::wstring Native(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

std::string Hex(DWORD value) {
    return QString::number(value, 16).toStdString();
}

// A SID by value, which outlives the buffer it came from.
using Sid = std::vector<BYTE>;

Sid CopySid(PSID sid) {
    const auto* bytes = static_cast<const BYTE*>(sid);
    return Sid(bytes, bytes + GetLengthSid(sid));
}

Sid CurrentUser() {
    HANDLE token = nullptr;
    EXPECT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) << GetLastError();
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<ULONG_PTR> buffer(size / sizeof(ULONG_PTR) + 1);
    const bool read = GetTokenInformation(token, TokenUser, buffer.data(), size, &size) != 0;
    CloseHandle(token);
    EXPECT_TRUE(read) << GetLastError();
    return read ? CopySid(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid) : Sid{};
}

Sid Everyone() {
    Sid sid(SECURITY_MAX_SID_SIZE);
    DWORD size = SECURITY_MAX_SID_SIZE;
    EXPECT_TRUE(CreateWellKnownSid(WinWorldSid, nullptr, sid.data(), &size)) << GetLastError();
    sid.resize(size);
    return sid;
}

QString SidText(const Sid& sid) {
    if (sid.empty()) {
        return QStringLiteral("(none)");
    }
    wchar_t* text = nullptr;
    if (!ConvertSidToStringSidW(const_cast<BYTE*>(sid.data()), &text)) {
        return QStringLiteral("(unreadable)");
    }
    const QString result = QString::fromWCharArray(text);
    LocalFree(text);
    return result;
}

struct Entry {
    BYTE type = 0;
    BYTE flags = 0;
    ACCESS_MASK mask = 0;
    Sid sid;
};

// A file's access as the system reports it: its owner, whether its list is
// protected from its folder's, and the list's entries.
struct Access {
    bool read = false;
    bool hasList = false;
    bool isProtected = false;
    Sid owner;
    std::vector<Entry> entries;
};

std::ostream& operator<<(std::ostream& out, const Access& access) {
    out << "owner " << SidText(access.owner).toStdString()
        << (access.isProtected ? ", protected" : ", inheriting")
        << (access.hasList ? "" : ", no list (everyone may do anything)");
    for (const Entry& entry : access.entries) {
        out << "; type " << int{entry.type} << " flags 0x" << Hex(entry.flags) << " mask 0x"
            << Hex(entry.mask) << " for " << SidText(entry.sid).toStdString();
    }
    return out;
}

Access ReadAccess(const QString& path) {
    Access access;
    PSID owner = nullptr;
    PACL list = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const DWORD error = GetNamedSecurityInfoW(Native(path).c_str(), SE_FILE_OBJECT,
                                              OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                                              nullptr, &list, nullptr, &descriptor);
    EXPECT_EQ(error, ERROR_SUCCESS) << path.toStdString();
    if (error != ERROR_SUCCESS) {
        return access;
    }
    access.read = true;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    EXPECT_TRUE(GetSecurityDescriptorControl(descriptor, &control, &revision));
    access.isProtected = (control & SE_DACL_PROTECTED) != 0;
    access.owner = owner != nullptr ? CopySid(owner) : Sid{};
    access.hasList = list != nullptr;
    for (DWORD k = 0; list != nullptr && k < list->AceCount; ++k) {
        void* ace = nullptr;
        EXPECT_TRUE(GetAce(list, k, &ace));
        const auto* header = static_cast<const ACE_HEADER*>(ace);
        Entry entry{header->AceType, header->AceFlags, 0, {}};
        if (header->AceType == ACCESS_ALLOWED_ACE_TYPE || header->AceType == ACCESS_DENIED_ACE_TYPE) {
            // The two share their layout: a mask, then the SID.
            auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
            entry.mask = allowed->Mask;
            entry.sid = CopySid(&allowed->SidStart);
        }
        access.entries.push_back(entry);
    }
    LocalFree(descriptor);
    return access;
}

bool GrantsRead(const Access& access, const Sid& sid) {
    for (const Entry& entry : access.entries) {
        if (entry.type == ACCESS_ALLOWED_ACE_TYPE && entry.sid == sid &&
            (entry.mask & (FILE_READ_DATA | GENERIC_READ | GENERIC_ALL)) != 0) {
            return true;
        }
    }
    return false;
}

class OwnerOnlyFileTest : public ::testing::Test {
  protected:
    // The folder: its user may do anything, and every file made in it is
    // readable by everyone, as a shared or badly set folder would have it.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_FALSE(user_.empty());
        EXPLICIT_ACCESS_W entries[2]{};
        entries[0].grfAccessPermissions = FILE_ALL_ACCESS;
        entries[0].grfAccessMode = SET_ACCESS;
        entries[0].grfInheritance = SUB_CONTAINERS_AND_OBJECTS_INHERIT;
        BuildTrusteeWithSidW(&entries[0].Trustee, user_.data());
        entries[1].grfAccessPermissions = FILE_GENERIC_READ;
        entries[1].grfAccessMode = SET_ACCESS;
        entries[1].grfInheritance = OBJECT_INHERIT_ACE;
        BuildTrusteeWithSidW(&entries[1].Trustee, everyone_.data());
        PACL list = nullptr;
        ASSERT_EQ(SetEntriesInAclW(2, entries, nullptr, &list), ERROR_SUCCESS);
        std::wstring folder = Native(dir_.path());
        const DWORD error = SetNamedSecurityInfoW(
            folder.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
            nullptr, nullptr, list, nullptr);
        LocalFree(list);
        ASSERT_EQ(error, ERROR_SUCCESS);
    }

    QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir_;
    Sid user_ = CurrentUser();
    Sid everyone_ = Everyone();
};

TEST_F(OwnerOnlyFileTest, ANewSecretIsForItsUserAloneWhereTheFolderLetsEveryoneRead) {
    // A file made as any other takes the folder's entries: without its own
    // list the secret would be readable by everyone.
    QFile plain(path("plain.txt"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const Access inherited = ReadAccess(path("plain.txt"));
    ASSERT_TRUE(GrantsRead(inherited, everyone_)) << "the folder passes on no read access: " << inherited;

    const QString key = path("course.key");
    const CourseSecret made = LoadOrCreateCourseSecret(key);
    EXPECT_EQ(LoadCourseSecret(key).bytes(), made.bytes());
    const Access access = ReadAccess(key);
    ASSERT_TRUE(access.read);
    EXPECT_TRUE(access.hasList) << access;
    EXPECT_TRUE(access.isProtected) << access;
    EXPECT_EQ(access.owner, user_) << access;
    ASSERT_EQ(access.entries.size(), 1U) << access;
    const Entry& entry = access.entries.front();
    EXPECT_EQ(entry.type, ACCESS_ALLOWED_ACE_TYPE) << access;
    EXPECT_EQ(entry.flags & INHERITED_ACE, 0) << access;
    EXPECT_EQ(entry.sid, user_) << access;
    EXPECT_EQ(entry.mask & (FILE_GENERIC_READ | FILE_GENERIC_WRITE), FILE_GENERIC_READ | FILE_GENERIC_WRITE)
        << access;
    EXPECT_FALSE(GrantsRead(access, everyone_)) << access;
}

// A file already there, the secret of a course under way, keeps its bytes and
// its access: it is neither overwritten nor closed to those who could read it.
TEST_F(OwnerOnlyFileTest, AFileAlreadyThereIsLeftAsItIs) {
    const QString key = path("course.key");
    const QByteArray secret = QByteArray(64, 'a') + '\n';
    {
        QFile file(key);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(secret), secret.size());
    }
    const Access before = ReadAccess(key);
    EXPECT_FALSE(CreateOwnerOnlyFile(key, QByteArray(64, 'b') + '\n'));
    QFile file(key);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), secret);
    const Access after = ReadAccess(key);
    EXPECT_EQ(after.isProtected, before.isProtected) << after;
    EXPECT_EQ(after.entries.size(), before.entries.size()) << after;
    EXPECT_TRUE(GrantsRead(after, everyone_)) << after;
}

} // namespace
} // namespace packetsim::test
