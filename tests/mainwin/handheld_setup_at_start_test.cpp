// An update install whose handheld setup (a tool that fails or is cancelled),
// or whose move away from the Palm user's folder, fails at the start, with
// stand-ins for the outside tools: the program starts on the data folder it
// had, the installation is not recorded, and the next start offers the setup
// again and finds the records where they were. The folder the data was to go
// to is left as it was.
#include "startup_fixture.h"

#include "store/store.h"
#include "support/file_modes.h"
#include "support/handheld_fakes.h"
#include "support/tool_window.h"
#include "support/without_root_file_rights.h"

#include <optional>

using namespace vantorelle;

using HandheldSetupAtStart = StartupFixture;

TEST_F(HandheldSetupAtStart, AFailedSetupLeavesTheDataWhereItWasAndRunsAgain)
{
    const QString documents = install.documentsFolder();
    writeFile(documents + "file", "not a folder");
    const struct {
        const char *name;
        const char *platform;
        const char *installed; // the installer's platform
        QStringList titles; // of the setup's boxes
        QString told; // the start of the last one's text
        bool cancelled = false; // the Windows Mobile installer hangs until Cancel
    } cases[] = {
        // A drive that is gone or a folder without rights: it cannot be made.
        {"the install tool names a folder that cannot be made", "Palm", "Palm",
            {"Vantorelle - Select Hotsync User", "Error"},
            "An error occurred while setting up the install type.\r\n\r\nErrorCode =  76 (Path "
            "not found)"},
        {"the Windows Mobile installer exits 1", "WM", "WM",
            {"Vantorelle - Handheld Software Installer", "Vantorelle - Setup Not Complete"},
            "The Windows Mobile installer (Setup.exe) ended with exit code 1."},
        // Converting, Yes being the question's default, into a documents
        // folder the account cannot write.
        {"converting from Palm into a folder that cannot be written", "Palm", "WM",
            {"Vantorelle Updated", "Error"},
            "An error occurred while in config_registry.\r\n\r\nErrorCode =  70 (Permission "
            "denied)"},
        {"the Windows Mobile installer cancelled while it hangs", "WM", "WM",
            {"Vantorelle - Handheld Software Installer", "Vantorelle - Setup Not Complete"},
            "The Windows Mobile installer (Setup.exe) was stopped.", true},
    };
    FakeTools tools;
    const QString programFolder = install.programFolder();
    tools.write(programFolder, "CondReg.exe");
    tools.write(programFolder, "RUDUCopy.exe",
        "printf 'UserPath: " + documents.toUtf8() + "file/Palm/Lee\\r\\n' > CASLcopy.log");
    for (const char *name :
        {"CASLcn20.dll", "HSAPI.dll", "Instaide.dll", "Vantorelle_Installer.prc",
            "InstallScript.ini", "Vantorelle.ini", "Vantorelle_icon.exe", "Vantorelle.PPC3_ARM.CAB",
            "Vantorelle.PPC3_ARM.DAT", "Vantorelle.PPC3_MIPS.CAB", "Vantorelle.PPC3_MIPS.DAT",
            "Vantorelle.PPC3_SH3.CAB", "Vantorelle.PPC3_SH3.DAT", "RUDUSync.dll", "CASLregARM.exe",
            "CASLregMIPS.exe", "CASLregSH3.exe"})
        writeFile(programFolder + name, name);
    const QString folder = dataFolderWithProfile();
    const QString documentsData = install.dataFolder();
    writeFile(documentsData + "VantorelleBP.cdb", "kept readings");
    ASSERT_TRUE(setPermissionsOf(documentsData, 0500));
    const QMap<QString, QByteArray> documentsDataBefore = treeContentsOf(documentsData);

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // An update: the setup runs at the start.
        registerDataFolder(folder, c.platform);
        registry.machine = {{"install_type", c.installed}, {"install_date", "20250505"}};
        tools.write(programFolder, "Setup.exe",
            c.cancelled ? "n=0; while [ $n -lt 2000 ]; do n=$((n+1)); sleep 0.01; done; exit 9"
                        : "exit 1");
        const QVariantMap registered = registry.user;
        for (const char *run : {"the start after the install", "the next start"}) {
            SCOPED_TRACE(run);
            prompter.boxes.clear();
            const WithoutRootFileRights asAnyUser;
            ASSERT_TRUE(asAnyUser.holds());
            std::optional<ToolEnder> ender;
            if (c.cancelled)
                ender.emplace(EndingTheTool::ClickCancel);
            ASSERT_TRUE(start());

            EXPECT_EQ(boxTitles(), c.titles);
            ASSERT_FALSE(prompter.boxes.isEmpty());
            EXPECT_TRUE(prompter.boxes.last().text.startsWith(c.told))
                << prompter.boxes.last().text.toStdString();
            EXPECT_EQ(registry.user, registered);
            EXPECT_EQ(main->installation().dataFolder, folder);
            EXPECT_EQ(main->store().table(TableId::MainID).recordCount(), 1u);
            EXPECT_TRUE(main->close());
            main.reset();
            EXPECT_EQ(treeContentsOf(documentsData), documentsDataBefore);
        }
    }
    setPermissionsOf(documentsData, 0700);
}
