/*
 * Builds the About dialog: a bold title beside the product logo, a read-only box of installation
 * details, the product notices and an OK button that accepts the dialog. The details come from
 * infoText, which gathers the application's name and version, the installation's platform, the
 * system's name, the data and program folders and five registry values into one text of CR LF
 * ended lines. The constructor turns those line ends into plain line feeds before showing the
 * text.
 */
#include "dialogs/about_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/os_version.h"
#include "dialogs/product_notice.h"
#include "settings/app_info.h"
#include "settings/registry_access.h"
#include "widgets/accessible_caption.h"
#include "widgets/tab_order.h"

namespace vantorelle {

namespace {

// Platform::None and any value outside the listed enumerators both fall out of the switch to the
// "Unknown" line.
QString platformLine(Platform platform)
{
    switch (platform) {
    case Platform::Palm:
        return QStringLiteral("Platform: Windows PC and Palm OS");
    case Platform::WindowsMobile:
        return QStringLiteral("Platform: Windows PC and Windows Mobile");
    case Platform::BlackBerry:
        return QStringLiteral("Platform: Windows PC and Blackberry");
    case Platform::WindowsOnly:
        return QStringLiteral("Platform: Windows PC Only");
    case Platform::None:
        break;
    }
    return QStringLiteral("Platform: Unknown");
}

// The installation's registry values, in the order the text lists them.
struct RegistryLine {
    // Printed as it stands in front of the value, so it names both the hive and the value.
    const char *label;
    RegistryScope root;
    const char *name;
    // True for the last machine-wide value, so that a blank line parts the HKLM group from the
    // HKCU group.
    bool blankAfter;
};

const RegistryLine registryLines[] = {
    {"HKLM\\app_path: ", RegistryScope::LocalMachine, "app_path", false},
    {"HKLM\\install_date: ", RegistryScope::LocalMachine, "install_date", false},
    {"HKLM\\install_type: ", RegistryScope::LocalMachine, "install_type", true},
    {"HKCU\\install_date: ", RegistryScope::CurrentUser, "install_date", false},
    {"HKCU\\install_type: ", RegistryScope::CurrentUser, "install_type", false},
};

// Reads value `name` under programRegistryKey in the hive `root`, handing "na" to
// readRegistryValue along with them, and returns the result as text.
QString registryValue(RegistryScope root, const char *name)
{
    return readRegistryValue(
        root, QLatin1String(programRegistryKey), QLatin1String(name), QStringLiteral("na"))
        .toString();
}

// Gives each label the object name passed in, by which it can be found, for instance with
// findChild.
QLabel *label(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

AboutWindow::AboutWindow(const Installation &installation, QWidget *parent)
    : QDialog(parent)
{
    const QString title = QString::fromUtf8(AppInfo::title);
    setWindowTitle(QStringLiteral("About ") + title);
    auto *titleLabel = label(title, "lblTitle", this);
    QFont titleFont = titleLabel->font();
    // The title is one and a half times the dialog's font size; a 10 point font becomes 15 point.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    titleLabel->setFont(titleFont);
    auto *info = new QPlainTextEdit(this);
    info->setObjectName(QStringLiteral("txtInfo"));
    info->setReadOnly(true);
    // Without wrapping each installation line stays whole; a long path scrolls sideways instead of
    // breaking.
    info->setLineWrapMode(QPlainTextEdit::NoWrap);
    info->setMinimumSize(420, 240);
    nameByCaption(*info, QStringLiteral("Installation Information"));
    // The box shows lines; the text keeps the CR LF ends it is built with.
    info->setPlainText(
        infoText(installation).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    auto *warning = label(ProductNotice::warning(), "Label2", this);
    warning->setWordWrap(true);
    auto *logo = label(QString(), "Image1", this);
    logo->setPixmap(ProductNotice::logo());
    auto *ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));

    // Logo on the left with the title taking the spare width; below the info box the notices stack
    // on the left and OK keeps to the bottom right.
    auto *header = new QHBoxLayout;
    header->addWidget(logo);
    header->addWidget(titleLabel, 1);
    auto *footer = new QHBoxLayout;
    auto *notices = new QVBoxLayout;
    notices->addWidget(
        label(QStringLiteral("For technical support, please go to:"), "Label1", this));
    notices->addWidget(label(ProductNotice::webAddress(), "Label3", this));
    notices->addWidget(label(ProductNotice::copyright(), "lblCopyright", this));
    notices->addWidget(warning);
    footer->addLayout(notices, 1);
    footer->addWidget(ok, 0, Qt::AlignBottom);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(info, 1);
    layout->addLayout(footer);
    // Runs once every widget is in a layout, so that Tab moves through them in their layout order.
    orderTabsByLayout(*this);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

QString AboutWindow::infoText(const Installation &installation)
{
    QStringList lines = {
        QStringLiteral("Application: ") + QString::fromUtf8(AppInfo::title),
        QStringLiteral("Version: ") + QString::fromUtf8(AppInfo::version),
        platformLine(installation.platform),
        QStringLiteral("OS: ") + osVersionName(),
        QString(),
        QStringLiteral("Data Path: ") + installation.dataFolder,
        QStringLiteral("Program Path: ") + installation.programFolder,
        QString(),
    };
    // Each registry line is its label followed by what registryValue returns now, read afresh each
    // time infoText runs.
    for (const RegistryLine &r : registryLines) {
        lines << QLatin1String(r.label) + registryValue(r.root, r.name);
        if (r.blankAfter)
            lines << QString();
    }
    // Every line, blank ones and the last included, ends in CR LF, so the whole text ends with
    // one.
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

} // namespace vantorelle
