/*
 * Describes the Personal topic's entry panel as data and adds what that panel needs beyond the
 * shared engine. The descriptor lists the profile's controls, requires the first and last name,
 * and names its hidden boxes apart from the txtMainID prefix. PersonalPanel puts a read-only age
 * box beside the birth-date picker and keeps it in step with it. It remembers the names last shown
 * or cleared, so store can tell whether a save renamed the profile; refresh, which must follow
 * store, lists the records again only then or when the saved profile cannot be selected.
 */
#include "editor/personal_panel.h"

#include "context/edit_state.h"
#include "context/main_window_context.h"
#include "editor/topic_panel.h"
#include "mainwin/master_list_filler.h"
#include "store/stored_dates.h"
#include "text/cp1252.h"
#include "widgets/accessible_caption.h"
#include "widgets/date_time_picker.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace vantorelle {

namespace {

using enum ControlKind;

// Each type's position matches the same position in phoneNumbers, the name a screen reader reads
// for the number box while that type is shown, so reorder both together.
constexpr std::string_view phoneTypes[]
    = {"Home Ph", "Work Ph", "Cell Ph", "Mobile Ph", "Other Ph", "FAX"};
// Paired with idNumbers position by position, as the phone types are with phoneNumbers.
constexpr std::string_view idTypes[] = {"SSN", "Passport", "SIN", "ID #", "SOFI", "Other #"};
// What the box beside holds, type by type: a screen reader names it so, not by
// the type the list beside it already says.
constexpr std::string_view phoneNumbers[]
    = {"Home phone", "Work phone", "Cell phone", "Mobile phone", "Other phone", "FAX number"};
constexpr std::string_view idNumbers[]
    = {"SSN number", "Passport number", "SIN number", "ID number", "SOFI number", "Other number"};
// Lists given no clear setting (gender, marital status, blood type, organ donor) start a new
// record with no item chosen.
constexpr std::string_view genders[] = {"M", "F"};
constexpr std::string_view maritalStates[] = {"Divorced", "Married", "Single", "Widowed"};
// The empty entry takes a blood type back.
constexpr std::string_view bloodTypes[] = {"A+", "A-", "B+", "B-", "AB+", "AB-", "O+", "O-", ""};
constexpr std::string_view yesNo[] = {"Yes", "No"};

// The phone and ID types are the captions of the boxes beside them.
constexpr PanelControl controls[] = {
    {.row = 1, .kind = Text, .name = "txtMainID(1)", .label = "First Name:", .enterNext = 2},
    {.row = 2, .kind = Text, .name = "txtMainID(2)", .label = "Last Name:", .enterNext = 3},
    {.row = 3,
        .kind = Date,
        .name = "dtDate0",
        .label = "Birthdate:",
        .clear = ClearTo::None,
        .enterNext = 12,
        .checkBox = true},
    {.row = 5,
        .kind = ListCombo,
        .name = "cboPhoneType",
        .label = "",
        .clear = ClearTo::Text,
        .items = phoneTypes,
        .enterNext = 4,
        .clearText = "Home Ph",
        .asLabel = true,
        .besideNames = phoneNumbers,
        .spokenName = "Phone Type"},
    {.row = 4,
        .kind = Text,
        .name = "txtMainID(4)",
        .label = "",
        .enterNext = 14,
        .spokenName = "Phone"},
    {.row = 11,
        .kind = ListCombo,
        .name = "cboSSNType",
        .label = "",
        .clear = ClearTo::Text,
        .items = idTypes,
        .enterNext = 10,
        .clearText = "SSN",
        .asLabel = true,
        .besideNames = idNumbers,
        .spokenName = "ID Type"},
    {.row = 10,
        .kind = Text,
        .name = "txtMainID(10)",
        .label = "",
        .enterNext = 4,
        .spokenName = "ID Number"},
    {.row = 12,
        .kind = ListCombo,
        .name = "cboGender",
        .label = "Gender:",
        .items = genders,
        .enterNext = 15},
    {.row = 13,
        .kind = ListCombo,
        .name = "cboMarital",
        .label = "Marital Status:",
        .items = maritalStates,
        .enterNext = 21},
    {.row = 14, .kind = Notes, .name = "txtMainID(14)", .label = "Address:"},
    {.row = 15,
        .kind = ListCombo,
        .name = "cboBlood",
        .label = "Blood Type:",
        .items = bloodTypes,
        .enterNext = 11},
    {.row = 16,
        .kind = Text,
        .name = "txtMainID(16)",
        .label = "Height:",
        .enterNext = 17,
        .heading = "Personal Typical Values:"},
    {.row = 17, .kind = Text, .name = "txtMainID(17)", .label = "Weight:", .enterNext = 20},
    {.row = 18, .kind = Text, .name = "txtMainID(18)", .label = "Blood Pressure:", .enterNext = 16},
    {.row = 19, .kind = Text, .name = "txtMainID(19)", .label = "Pulse:", .enterNext = 18},
    {.row = 20, .kind = Text, .name = "txtMainID(20)", .label = "Cholesterol:"},
    {.row = 21,
        .kind = ListCombo,
        .name = "cboDonor",
        .label = "Organ Donor:",
        .items = yesNo,
        .enterNext = 22},
    {.row = 22, .kind = Notes, .name = "txtMainID(22)", .label = "Will:"},
    {.row = 23, .kind = Notes, .name = "txtMainID(23)", .label = "Living Will:"},
    {.row = 24,
        .kind = EditCombo,
        .name = "cboAttorney",
        .label = "Power of Attorney:",
        .enterNext = 25,
        .master = MasterList::Contacts},
    {.row = 25,
        .kind = EditCombo,
        .name = "cboKin",
        .label = "Next of Kin:",
        .enterNext = 26,
        .master = MasterList::Contacts},
    {.row = 26, .kind = Text, .name = "txtMainID(26)", .label = "Resuscitation Status:"},
    {.row = 27, .kind = Notes, .name = "txtMainID(27)", .label = "Notes:"},
};
// Only the first and last name (rows 1 and 2) block a save when empty, which is what the message
// speaks of; the birth date's check box lets it stay empty.
constexpr int required[] = {1, 2};

// Scans the edited record's name and value pairs and returns the first match; a field the record
// lacks gives an empty view. The view points into the record and lives only as long as it does.
std::string_view valueOf(const EditedRecord &record, std::string_view field)
{
    for (const auto &[name, value] : record.values) {
        if (name == field)
            return value;
    }
    return {};
}

} // namespace

// With no reselectText, the grid's first column is matched by row 1, the first name, and endColumn
// 0 ends the selection at the first column.
const PanelDescriptor PersonalPanel::descriptor = {
    .caption = "Personal",
    .boxes = "txtMainID",
    .table = TableId::MainID,
    .fields = &mainIdFields,
    .controls = controls,
    .required = required,
    .message = {"The name fields cannot be blank.", "Please enter a full name."},
    .endColumn = 0,
    .hiddenBoxes = {"txtKey", "txtID", "txtSTATUS"},
};

// Needs the panel already built, with a QGridLayout holding the row-3 birth-date picker; the age
// box and its label are children of the panel.
PersonalPanel::PersonalPanel(MainWindowContext &context, TopicPanel &panel)
    : context_(context)
    , panel_(panel)
    , age_(new QLineEdit(&panel))
{
    age_->setObjectName(QStringLiteral("txtAge"));
    age_->setReadOnly(true);
    DateTimePicker *birth = panel.picker(3);
    auto *layout = static_cast<QGridLayout *>(panel.layout());
    int line = 0, column = 0, rows = 0, columns = 0;
    layout->getItemPosition(layout->indexOf(birth), &line, &column, &rows, &columns);
    auto *ageLabel = new QLabel(QStringLiteral("Age:"), &panel);
    // The label and the age box take the two grid cells right of the picker, on the picker's own
    // line.
    layout->addWidget(ageLabel, line, column + 1);
    layout->addWidget(age_, line, column + 2);
    captionControl(*ageLabel, *age_);
    // The age follows the birth date, whoever sets it.
    QObject::connect(birth, &DateTimePicker::changed, age_, [this, birth] {
        age_->setText(QString::fromStdString(ageInYears(birth->storedText().toStdString())));
    });
}

void PersonalPanel::afterClear()
{
    shownFirst.clear();
    shownLast.clear();
}

void PersonalPanel::afterShow()
{
    const std::vector<std::string> values = panel_.values();
    // values[i] is row i as stored: row 3 the birth date, rows 1 and 2 the names. The age is set
    // here from the stored date as well as by the picker's signal.
    age_->setText(QString::fromStdString(ageInYears(values[3])));
    shownFirst = values[1];
    shownLast = values[2];
}

SavedRecord PersonalPanel::store(const EditedRecord &record)
{
    const bool adding = context_.editState().mode() == EditMode::Add;
    // Example: editing only Ann Lee's address leaves relist_ false; changing Lee to Leigh, or
    // adding any profile, sets it, so refresh lists the records again.
    relist_
        = adding || valueOf(record, "First") != shownFirst || valueOf(record, "Last") != shownLast;
    // saveProfile gets the names as they were shown, before the user's edits.
    return RecordOperations(context_.store()).saveProfile(record, adding, shownFirst, shownLast);
}

bool PersonalPanel::refresh(const SavedRecord &saved)
{
    // When nothing was renamed, the saved profile is first looked for in the current list; only if
    // that fails, or relist_ is set, are the records shown again and the profile selected anew,
    // that second result unchecked.
    if (relist_ || !context_.selectProfile(saved.key)) {
        context_.showRecords();
        context_.selectProfile(saved.key);
    }
    // The topic is shown again in every case, and the refresh always reports success.
    context_.showTopic();
    return true;
}

} // namespace vantorelle
