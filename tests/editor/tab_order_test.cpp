/*
 * Checks, for every topic panel, that Tab moves through a new profile's or record's controls in
 * the order a reader meets them, then Save and Cancel, and that Shift+Tab goes round the same
 * circle. For each entry of panelTabs the test shows the topic, starts an edit, and puts focus on
 * the first control named by the panel's descriptor. It then compares three rounds of tabRound
 * with one joined caption string. It cancels the edit before the next panel. The main window must
 * be active first, since Tab keystrokes only move focus in the active window.
 */
#include "history_fixture.h"

#include "support/tab_walk.h"
#include "text/stored_text.h"

#include <QTest>

#include <string>
#include <vector>

using namespace vantorelle;

namespace {

// Each panel's controls as Tab reaches them from its first one, for a new
// profile or record. A tick box Tab reaches unticked is ticked with Space, so
// that its date or time edit is reached too. From the last control Tab goes
// on to Save and Cancel and back to the first; Shift+Tab goes the same way
// back.
const struct {
    // Picks the panel to show, and through topicName labels any failure with the topic it came
    // from.
    Topic topic;
    // One caption per control in Tab order; a "... known" entry is the tick box that comes just
    // before the date or time edit with the same caption.
    std::vector<const char *> captions;
} panelTabs[] = {
    {Topic::Personal,
        {"First Name:", "Last Name:", "Birthdate: known", "Birthdate:", "Age:", "Phone Type",
            "Home phone", "ID Type", "SSN number", "Gender:", "Marital Status:", "Address:",
            "Blood Type:", "Height:", "Weight:", "Blood Pressure:", "Pulse:", "Cholesterol:",
            "Organ Donor:", "Will:", "Living Will:", "Power of Attorney:", "Edit Contact List",
            "Next of Kin:", "Resuscitation Status:", "Notes:"}},
    {Topic::Insurance,
        {"Company:", "Type:", "Group #:", "Policy #:", "Date: known",
            "Date:", "Phone:", "FAX:", "Address:", "Notes:", "Select"}},
    {Topic::Contacts,
        {"First:", "Last:", "Home Phone:", "Work Phone:", "Mobile Phone:", "Address:", "Notes:",
            "Select"}},
    {Topic::Allergies, {"Allergy:", "Reaction:", "Date: known", "Date:", "Notes:"}},
    {Topic::Illnesses,
        {"Illness/Condition:", "Symptoms:", "Onset Date: known", "Onset Date:", "Cured Date: known",
            "Cured Date:", "Diagnosis:", "Physician:", "Edit Physician List",
            "Location:", "Edit Location List", "Treatment:", "Notes:"}},
    {Topic::Surgeries,
        {"Surgery/Hospitalization:", "Date: known", "Date:", "Amount:", "Physician:",
            "Edit Physician List", "Location:", "Edit Location List", "Instructions:", "Notes:"}},
    {Topic::Appointments,
        {"Physician:", "Edit Physician List", "Date: known", "Date:", "Time: known",
            "Time:", "Location:", "Edit Location List",
            "Reason:", "Diagnosis:", "Treatment:", "Notes:", "Follow-up Date: known",
            "Follow-up Date:", "Follow-up Time: known", "Follow-up Time:"}},
    {Topic::Medications,
        {"Medication:", "Take:", "Dosage:", "Physician:", "Edit Physician List",
            "Purpose:", "Start Date: known", "Start Date:", "Stop Date: known",
            "Stop Date:", "Pharmacy:", "Edit Pharmacy List", "Rx #:", "Active:", "Notes:"}},
    {Topic::Vaccinations,
        {"Vaccination", "Date:", "Physician:", "Edit Physician List",
            "Location:", "Edit Location List", "Notes:"}},
    {Topic::Tests,
        {"Test:", "Date:", "Amount:", "Physician:", "Edit Physician List",
            "Location:", "Edit Location List", "Result:", "Goal:", "Notes:"}},
    {Topic::BloodPressure,
        {"Systolic:", "Diastolic:", "Pulse:", "Date:", "Time:", "Activity:", "Notes:"}},
    {Topic::Weight, {"Weight:", "Date:", "Time:", "Notes:"}},
    {Topic::Glucose,
        {"Glucose:", "Glucose Units",
            "Carbs (g):", "Event:", "Date:", "Time:", "Notes:", "Insulin:"}},
    {Topic::Cholesterol,
        {"Total:", "LDL:", "HDL:", "Triglycerides:", "Date:", "Time: known", "Time:", "Notes:"}},
    {Topic::FamilyHistory,
        {"First Name:", "Last Name:", "Relation:", "Side:", "Birthdate: known", "Birthdate:",
            "Deceased: known", "Deceased:", "Illnesses/Diseases/Conditions:", "Notes:"}},
};

using PanelTabOrder = HistoryFixture;

} // namespace

TEST_F(PanelTabOrder, TabGoesThroughEachPanelAsItIsReadAndShiftTabBack)
{
    // Tab and Shift+Tab only move focus inside the active window, so activation has to come before
    // any round is walked.
    main->activateWindow();
    // ASSERT rather than EXPECT: if the window never becomes active, every comparison below would
    // fail for that reason alone.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    for (const auto &c : panelTabs) {
        SCOPED_TRACE(topicName(c.topic));
        // The topic is shown first so that the new profile or record is opened on this topic's
        // panel.
        showTopic(c.topic);
        // The Personal panel edits the profile itself, so it starts a new profile; every other
        // topic adds a record to the current profile.
        if (c.topic == Topic::Personal)
            editor->newProfile();
        else
            editor->addRecord();
        // The walk only means something while an edit is open, so the test stops for this panel
        // here if none began.
        ASSERT_TRUE(editing());
        TopicPanel &shown = panel(c.topic);
        // Each round starts from the control the descriptor lists first, which is also the first
        // caption of the table entry.
        shown.findChild<QWidget *>(ownText(shown.descriptor().controls.front().name))->setFocus();

        // A copy is made so that Save and Cancel can be appended without changing the shared
        // table.
        std::vector<const char *> order = c.captions;
        order.insert(order.end(), {"Save", "Cancel"});
        // For Weight, for example, the order is Weight:, Date:, Time:, Notes:, Save, Cancel,
        // joined into one string.
        const std::string expected = joinedCaptions(order);
        EXPECT_EQ(tabRound(), expected);
        // Shift+Tab is checked against the same expected string as Tab.
        EXPECT_EQ(tabRound(Qt::Key_Backtab), expected);
        // With every box ticked now, Tab comes to each box before its edit still.
        EXPECT_EQ(tabRound(), expected);

        // Cancelling leaves no open edit behind, so the next topic can start its own new record or
        // profile.
        editor->cancelEditing();
    }
}
