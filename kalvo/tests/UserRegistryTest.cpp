// Windows keeps Qt's settings of the user in the registry, out of reach of
// KeepNoSettings: Qt's file dialog reads them under
// HKEY_CURRENT_USER\Software\QtProject when it is made and writes its
// history, last folder and view there when it is destroyed. Saving through a
// SettingsFreeFileDialog leaves that key as it was, whether it was there or
// not; a plain QFileDialog, the control, does leave its history there.
#include "KalvoGuiFixture.h"
#include "NoSettings.h"

#include <QByteArray>
#include <QDir>
#include <QString>

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const wchar_t QtProjectKey[] = L"Software\\QtProject";

std::string Utf8(const wchar_t* text, DWORD length)
{
    return QString::fromWCharArray(text, int(length)).toStdString();
}

// Every value below key as "path\name = type: bytes in hex", key by key.
void ListValues(HKEY key, const std::string& path, std::vector<std::string>& lines)
{
    std::vector<wchar_t> name(16384);
    std::vector<BYTE> data(1 << 16);
    for (DWORD index = 0;; ++index) {
        DWORD nameLength = DWORD(name.size());
        DWORD size = DWORD(data.size());
        DWORD type = 0;
        if (RegEnumValueW(key, index, name.data(), &nameLength, nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
            break;
        const QByteArray bytes(reinterpret_cast<const char*>(data.data()), int(size));
        lines.push_back(path + "\\" + Utf8(name.data(), nameLength) + " = " + std::to_string(type) + ":"
                        + bytes.toHex().toStdString());
    }
    for (DWORD index = 0;; ++index) {
        DWORD nameLength = DWORD(name.size());
        if (RegEnumKeyExW(key, index, name.data(), &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        lines.push_back(path + "\\" + Utf8(name.data(), nameLength) + "\\");
        HKEY child = nullptr;
        if (RegOpenKeyExW(key, name.data(), 0, KEY_READ, &child) == ERROR_SUCCESS) {
            ListValues(child, lines.back().substr(0, lines.back().size() - 1), lines);
            RegCloseKey(child);
        }
    }
}

// HKCU\Software\QtProject and everything below it; empty when it is missing.
std::vector<std::string> QtProjectTree()
{
    std::vector<std::string> lines;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, QtProjectKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return lines;
    lines.push_back("QtProject\\");
    ListValues(key, "QtProject", lines);
    RegCloseKey(key);
    return lines;
}

bool HasKey(HKEY root, const wchar_t* path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// A name typed into the dialog and Enter, as the user saves.
template <typename Dialog>
void SaveThrough()
{
    const WorkingFolder folder;
    SaveDialogAnswerer answerer(QStringLiteral("abra.png"));
    {
        Dialog dialog(nullptr, QStringLiteral("Grafikon mentése"), QDir::currentPath());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    }
    ASSERT_TRUE(answerer.answered);
}

TEST(UserRegistry, SavingThroughTheProgramsDialogLeavesQtsKeyAsItWas)
{
    const std::vector<std::string> before = QtProjectTree();
    SaveThrough<SettingsFreeFileDialog>();
    SaveThrough<SettingsFreeFileDialog>();
    EXPECT_EQ(QtProjectTree(), before);
    // Nor did the writes land in the key the registry was held onto.
    EXPECT_FALSE(HasKey(HKEY_LOCAL_MACHINE, L"HARDWARE\\Software"));
    // The user's own keys are the process's again.
    EXPECT_TRUE(HasKey(HKEY_CURRENT_USER, L"Software"));
}

TEST(UserRegistry, APlainQtDialogWouldKeepItsHistoryThere)
{
    // Only where the key is missing, which it is again afterwards: no other
    // Qt program's settings are touched.
    if (HasKey(HKEY_CURRENT_USER, QtProjectKey))
        GTEST_SKIP() << "HKCU\\Software\\QtProject holds another program's settings";
    SaveThrough<QFileDialog>();
    const std::vector<std::string> left = QtProjectTree();
    RegDeleteTreeW(HKEY_CURRENT_USER, QtProjectKey);
    EXPECT_NE(std::find(left.begin(), left.end(), "QtProject\\OrganizationDefaults\\FileDialog\\"), left.end())
        << ::testing::PrintToString(left);
    EXPECT_FALSE(HasKey(HKEY_CURRENT_USER, QtProjectKey));
}

} // namespace
