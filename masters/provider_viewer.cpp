/*
 * Shows one provider or pharmacy, read-only, in a modal dialog. The constructor lays out a
 * rich-text view with Edit and Close buttons, then fills the view from the store's view of the
 * item with the given key. Edit opens the editor of the whole master list, refills the window's
 * master lists and closes the viewer as accepted; Close rejects it.
 */
#include "masters/provider_viewer.h"

#include "masters/master_list_editor.h"
#include "masters/provider_view.h"
#include "text/cp1252.h"
#include "widgets/accessible_caption.h"
#include "widgets/rich_text_view.h"
#include "widgets/tab_order.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantorelle {

ProviderViewer::ProviderViewer(
    MainWindowContext &context, const std::string &key, bool pharmacy, QWidget *parent)
    : QDialog(parent)
    , context_(context)
    , pharmacy_(pharmacy)
    , text_(new RichTextView(this))
    , editButton_(new QPushButton(QStringLiteral("&Edit"), this))
    , closeButton_(new QPushButton(QStringLiteral("&Close"), this))
{
    setObjectName(QStringLiteral("frmViewProvider"));
    setWindowTitle(pharmacy ? QStringLiteral("View Pharmacy") : QStringLiteral("View Provider"));
    text_->setObjectName(QStringLiteral("rtViewer"));
    nameByCaption(
        *text_, pharmacy ? QStringLiteral("Pharmacy Details") : QStringLiteral("Provider Details"));
    editButton_->setObjectName(QStringLiteral("cmdEdit"));
    closeButton_->setObjectName(QStringLiteral("cmdClose"));
    closeButton_->setDefault(true);

    auto *commands = new QHBoxLayout;
    commands->addWidget(editButton_);
    commands->addStretch(1);
    commands->addWidget(closeButton_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text_, 1);
    layout->addLayout(commands);
    // Runs after every control is in the layout, so the tab order follows the order in which they
    // were laid out.
    orderTabsByLayout(*this);
    resize(480, 400);

    // The view's RTF comes as cp1252 bytes and is decoded to Unicode before the view takes it.
    // Moving the cursor to the start then shows the top of the text.
    const ProviderView shown = providerView(context_.store(), key, pharmacy);
    text_->setRtf(Cp1252::toUnicode(shown.rtf));
    text_->moveCursor(QTextCursor::Start);

    connect(editButton_, &QPushButton::clicked, this, &ProviderViewer::editList);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void ProviderViewer::view(
    MainWindowContext &context, const std::string &key, bool pharmacy, QWidget *owner)
{
    // The dialog lives on the stack and exec blocks until Edit or Close ends it, so it is gone
    // when view returns.
    ProviderViewer viewer(context, key, pharmacy, owner);
    viewer.exec();
}

void ProviderViewer::editList()
{
    MasterListEditor::edit(
        context_, pharmacy_ ? MasterListId::Pharmacies : MasterListId::Providers, this);
    // Refilled after the editor returns, since the edited list may feed the window's lists.
    context_.fillMasterLists();
    accept();
}

} // namespace vantorelle
