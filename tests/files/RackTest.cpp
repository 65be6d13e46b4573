// The rack's behaviour, the same table of cases over both back ends: an SQLite file and a
// database of a PostgreSQL server of the test's own.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FakePorts.h"
#include "RackBackEnds.h"
#include "files/PostgresConnection.h"
#include "files/RackSchema.h"
#include "files/RackStore.h"
#include "files/SqliteConnection.h"
#include "model/Rack.h"

namespace tresvane {
namespace {

using testing::TempWorkDir;

using testing::BackEnd;
// Price and location may be left out, as most cases need only a material and a length.
NewPiece Piece(std::string material, Length length, Money price = {}, std::string location = "") {
  return {std::move(material), length, price, std::move(location)};
}

// Keeps the order of the pieces, so comparing its results also checks the order of a listing.
std::vector<RackSerial> SerialsOf(const std::vector<RackPiece>& pieces) {
  std::vector<RackSerial> serials;
  for (const RackPiece& p : pieces) serials.push_back(p.serial);
  return serials;
}

// Each test runs against a rack database reached through location_, which can be opened several
// times: by the test, by a second rack or by child processes. That is how the tests check what was
// really stored, and not just what one open rack remembers.
class RackTest : public ::testing::TestWithParam<BackEnd> {
 protected:
  void SetUp() override { testing::NewRackLocation(GetParam(), dir_.path(), location_); }

  std::unique_ptr<Rack> Open() {
    // EXPECT and not ASSERT, because ASSERT can only leave a function that returns void. The
    // pointer may therefore be null, and a caller that goes on to use the rack has to check it
    // first.
    RackOpening opened = OpenRack(location_);
    EXPECT_TRUE(opened.rack) << opened.message;
    return std::move(opened.rack);
  }

  // A plain connection to the rack's database, for what no rack call does.
  std::unique_ptr<SqlConnection> Connect() {
    // Null if the database could not be opened, so the tests check it before the first statement.
    if (GetParam() == BackEnd::Sqlite) return SqliteConnection::Open(location_).connection;
    return PostgresConnection::Open(location_).connection;
  }

  // Runs the body in `processes` processes at once, each with a rack of its own; the exit status
  // of each.
  std::vector<int> InProcesses(int processes, const std::function<int(Rack&)>& body) {
    // All children are started before the first is waited for, so that their work overlaps.
    std::vector<pid_t> children;
    for (int k = 0; k < processes; ++k) {
      const pid_t child = fork();
      if (child == 0) {
        // The child opens a rack itself, since neither an SQLite nor a PostgreSQL connection may
        // be shared with the parent across a fork.
        RackOpening opened = OpenRack(location_);
        // _exit ends the child without running the parent's destructors, exit handlers or the rest
        // of the tests in it. Status 99 means the rack did not open, so a body should return other
        // numbers.
        _exit(opened.rack ? body(*opened.rack) : 99);
      }
      children.push_back(child);
    }
    std::vector<int> statuses;
    for (pid_t child : children) {
      int status = 0;
      waitpid(child, &status, 0);
      // A child ended by a signal has no exit status; -1 cannot be mistaken for one, as those run
      // from 0 to 255.
      statuses.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    return statuses;
  }

  // location_ is set through the call in SetUp and must be filled before anything opens the rack.
  TempWorkDir dir_;
  std::string location_;
};

TEST_P(RackTest, AddedPiecesAreListedWithIdsOfTheirOwn) {
  auto rack = Open();
  ASSERT_TRUE(rack);
  const auto added = rack->Add(
      {Piece("Frame 70", 2400, 12.5, "Shelf 3"), Piece("Sash", 1190.5), Piece("Frame 70", 800)});
  ASSERT_TRUE(added.ok()) << added.message;
  ASSERT_EQ(added.value.size(), 3u);
  // One call gives its pieces rising serials in the order they were passed, which the listing
  // below relies on.
  EXPECT_LT(added.value[0].serial, added.value[1].serial);
  EXPECT_LT(added.value[1].serial, added.value[2].serial);
  EXPECT_EQ(added.value[1].piece, Piece("Sash", 1190.5));
  EXPECT_EQ(added.value[0].origin, PieceOrigin::Hand);
  // The time comes from the clock, so only the length of its text can be compared.
  EXPECT_EQ(added.value[0].added.size(), std::string("2027-01-04T19:54:09Z").size());

  const auto listed = rack->List();
  ASSERT_TRUE(listed.ok()) << listed.message;
  EXPECT_EQ(listed.value, added.value);
  const auto frames = rack->List("Frame 70");
  // The filter drops the Sash piece between the two frames and keeps the order of the rest.
  EXPECT_EQ(SerialsOf(frames.value),
            (std::vector<RackSerial>{added.value[0].serial, added.value[2].serial}));
  // Another program opening the rack sees the same.
  EXPECT_EQ(Open()->List().value, added.value);
}

TEST_P(RackTest, ARemovedPiecesIdIsNeverGivenAgain) {
  auto rack = Open();
  ASSERT_TRUE(rack);
  const auto first = rack->Add({Piece("Bead", 1000), Piece("Bead", 900)});
  ASSERT_TRUE(first.ok()) << first.message;
  // The piece removed is the one with the highest serial. Were the next id simply one above the
  // highest still on the rack, the new piece would get the removed piece's id, and old journal
  // entries would seem to speak of it.
  ASSERT_TRUE(rack->Remove({first.value[1].serial}, "split").ok());
  const auto next = rack->Add({Piece("Bead", 900)});
  ASSERT_TRUE(next.ok());
  EXPECT_GT(next.value[0].serial, first.value[1].serial);
  EXPECT_EQ(SerialsOf(rack->List().value),
            (std::vector<RackSerial>{first.value[0].serial, next.value[0].serial}));
}

// Each refusal changes nothing: the rack lists what it did and the journal is as long.
TEST_P(RackTest, ARefusedChangeChangesNothing) {
  // A change gets the rack, the two pieces added at the start and the id of the booking made; it
  // returns its status and hands out its message, of which says is a part.
  struct Case {
    const char* name;
    std::function<RackStatus(Rack&, const std::vector<RackPiece>&, RackSerial booking,
                             std::string& message)>
        change;
    std::string says;
  };
  // Generic, because Remove, Add, Book, Undo and Locate need not return the same type, only one
  // with a status and a message.
  const auto status = [](auto result, std::string& message) {
    message = result.message;
    return result.status;
  };
  const std::vector<Case> cases = {
      {"remove one of the rack and one not on it",
       [&](Rack& r, const auto& on, RackSerial, std::string& m) {
         return status(r.Remove({on[0].serial, 999}, ""), m);
       },
       "R000999 is not on the rack"},
      {"remove one piece twice in one call",
       [&](Rack& r, const auto& on, RackSerial, std::string& m) {
         // The piece is there for its first mention but not for its second, so the whole call is
         // refused and the piece stays.
         return status(r.Remove({on[0].serial, on[0].serial}, ""), m);
       },
       "is not on the rack"},
      {"add a piece of no length among good ones",
       [&](Rack& r, const auto&, RackSerial, std::string& m) {
         // The good piece of 500 comes first and must not be left behind when the second is
         // refused.
         return status(r.Add({Piece("Bead", 500), Piece("Bead", 0)}), m);
       },
       "length must be above 0"},
      {"add a piece of no material",
       [&](Rack& r, const auto&, RackSerial, std::string& m) {
         return status(r.Add({Piece("", 500)}), m);
       },
       "needs a material"},
      {"book a result booked before",
       [&](Rack& r, const auto& on, RackSerial, std::string& m) {
         // The piece named here is gone as well, yet the message speaks of the earlier booking: a
         // repeated result key is reported ahead of a missing piece.
         return status(r.Book({"Job", "result-1", {on[1].serial}, {}}), m);
       },
       "this result was booked before, as B"},
      {"book a piece that another job took",
       [&](Rack& r, const auto& on, RackSerial, std::string& m) {
         // The second piece went with result-1 while the first is still there, and that one must
         // not be taken by a booking that fails.
         return status(r.Book({"Job", "result-2", {on[1].serial, on[0].serial}, {}}), m);
       },
       "(another job took it): solve the job again"},
      {"book a piece that was never on the rack",
       [&](Rack& r, const auto&, RackSerial, std::string& m) {
         // The message differs from the one for a piece that a job took: solving again is advised
         // only there.
         return status(r.Book({"Job", "result-3", {4242}, {Piece("Bead", 300)}}), m);
       },
       "R004242 is not on the rack"},
      {"book a remnant of no length",
       [&](Rack& r, const auto&, RackSerial, std::string& m) {
         return status(r.Book({"Job", "result-4", {}, {Piece("Bead", -5)}}), m);
       },
       "length must be above 0"},
      {"undo a booking that does not exist",
       [&](Rack& r, const auto&, RackSerial, std::string& m) { return status(r.Undo(77), m); },
       "there is no booking B000077"},
      {"locate a piece not on the rack",
       [&](Rack& r, const auto&, RackSerial, std::string& m) {
         return status(r.Locate(555, "Shelf 1"), m);
       },
       "R000555 is not on the rack"},
  };
  auto rack = Open();
  ASSERT_TRUE(rack);
  const auto on = rack->Add({Piece("Bead", 1000), Piece("Bead", 2000)});
  ASSERT_TRUE(on.ok()) << on.message;
  const auto booked = rack->Book({"Job", "result-1", {on.value[1].serial}, {Piece("Bead", 400)}});
  ASSERT_TRUE(booked.ok()) << booked.message;
  // Taken after the booking, so the state to keep is the piece of 1000, the remnant of 400 and the
  // journal up to here.
  const auto pieces = rack->List().value;
  const auto journal = rack->History().value;
  // The cases share one rack. This works only because each refusal leaves it as it was; a case
  // that got through would also spoil those after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string message;
    // Refused is a status of its own, so a call that failed for some other reason does not pass
    // here.
    EXPECT_EQ(c.change(*rack, on.value, booked.value.booking, message), RackStatus::Refused);
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
    EXPECT_EQ(rack->List().value, pieces);
    EXPECT_EQ(rack->History().value.size(), journal.size());
  }
}

TEST_P(RackTest, ABookingTakesWhatItCutsAndAddsWhatItKeepsAndUndoPutsItBack) {
  auto rack = Open();
  ASSERT_TRUE(rack);
  const auto on =
      rack->Add({Piece("Frame", 6000, 30.89), Piece("Frame", 2400), Piece("Sash", 900)});
  ASSERT_TRUE(on.ok()) << on.message;
  const auto before = rack->List().value;

  // Takes the first and the third piece, so the untouched one lies between them and a mix-up of
  // positions would show.
  const auto booked = rack->Book({"Window order",
                                  "digest-a",
                                  {on.value[0].serial, on.value[2].serial},
                                  {Piece("Frame", 1210, 0, "Shelf 2"), Piece("Sash", 450)}});
  ASSERT_TRUE(booked.ok()) << booked.message;
  EXPECT_EQ(SerialsOf(booked.value.taken),
            (std::vector<RackSerial>{on.value[0].serial, on.value[2].serial}));
  ASSERT_EQ(booked.value.added.size(), 2u);
  for (const RackPiece& remnant : booked.value.added) {
    EXPECT_EQ(remnant.origin, PieceOrigin::Booking);
    EXPECT_EQ(remnant.job, "Window order");
    EXPECT_EQ(remnant.booking, booked.value.booking);
  }
  // The listing goes by serial: the piece left over comes first, then the remnants, whose serials
  // are newer.
  std::vector<RackPiece> after = {before[1]};
  after.insert(after.end(), booked.value.added.begin(), booked.value.added.end());
  EXPECT_EQ(rack->List().value, after);

  // A booking's journal: one entry a piece, all with its id.
  const auto history = rack->History().value;
  // Three entries from the adds, then four from the booking: two pieces taken and two remnants
  // added.
  ASSERT_EQ(history.size(), 3u + 4u);
  for (std::size_t k = 3; k < history.size(); ++k) {
    EXPECT_EQ(history[k].action, RackAction::Book);
    EXPECT_EQ(history[k].booking, booked.value.booking);
  }
  // The booking's entries start with a piece that leaves the rack and end with a remnant that
  // comes onto it.
  EXPECT_FALSE(history[3].on_rack);
  EXPECT_TRUE(history[6].on_rack);

  const auto undone = rack->Undo(booked.value.booking);
  ASSERT_TRUE(undone.ok()) << undone.message;
  // An undo reports in the booking's own terms: taken are the pieces now put back, added the
  // remnants now withdrawn.
  EXPECT_EQ(SerialsOf(undone.value.taken), SerialsOf(booked.value.taken));
  EXPECT_EQ(SerialsOf(undone.value.added), SerialsOf(booked.value.added));
  // Whole pieces are compared, so they come back with their old serials, prices and places, not as
  // new pieces.
  EXPECT_EQ(rack->List().value, before);
  EXPECT_EQ(rack->Undo(booked.value.booking).status, RackStatus::Refused);
  // Undone, the same result may be booked again.
  EXPECT_TRUE(rack->Book({"Window order", "digest-a", {on.value[0].serial}, {}}).ok());
}

TEST_P(RackTest, AnUndoIsRefusedWhenARemnantWasUsedSince) {
  auto rack = Open();
  ASSERT_TRUE(rack);
  const auto on = rack->Add({Piece("Frame", 6000)});
  const auto first = rack->Book({"A", "a", {on.value[0].serial}, {Piece("Frame", 2000)}});
  ASSERT_TRUE(first.ok()) << first.message;
  // The second job cuts the remnant of the first. Undoing the first would have to withdraw a piece
  // that is no longer there, so bookings that build on each other are undone from the last one
  // back.
  const auto second = rack->Book({"B", "b", {first.value.added[0].serial}, {}});
  ASSERT_TRUE(second.ok()) << second.message;
  const auto pieces = rack->List().value;
  const auto refused = rack->Undo(first.value.booking);
  EXPECT_EQ(refused.status, RackStatus::Refused);
  EXPECT_NE(refused.message.find(PieceIdText(first.value.added[0].serial) + ", a remnant of " +
                                 BookingIdText(first.value.booking) + ", has left the rack since"),
            std::string::npos)
      << refused.message;
  EXPECT_EQ(rack->List().value, pieces);
  // Undoing the later one first makes the earlier one undoable.
  ASSERT_TRUE(rack->Undo(second.value.booking).ok());
  ASSERT_TRUE(rack->Undo(first.value.booking).ok());
  EXPECT_EQ(SerialsOf(rack->List().value), SerialsOf(on.value));
}

TEST_P(RackTest, ImportedRowsExportAsRowsOfLikePieces) {
  auto rack = Open();
  ASSERT_TRUE(rack);
  // The first and the last row describe like pieces, three in all, so the export has to merge
  // them. The counts add up to 2 + 1 + 3 + 1 = 7 pieces.
  const auto imported = rack->Import({{Piece("Sash", 900, 2, "B"), 2},
                                      {Piece("Frame", 1200), 1},
                                      {Piece("Frame", 3000, 0, "A"), 3},
                                      {Piece("Sash", 900, 2, "B"), 1}});
  ASSERT_TRUE(imported.ok()) << imported.message;
  EXPECT_EQ(imported.value.size(), 7u);
  EXPECT_EQ(imported.value[0].origin, PieceOrigin::Import);
  // Moves one of the three like Sash pieces from B to C, so they export as a row of two and a row
  // of one.
  ASSERT_TRUE(rack->Locate(imported.value[1].serial, "C").ok());
  const auto rows = rack->Export();
  ASSERT_TRUE(rows.ok()) << rows.message;
  // Rows come by material, then the longer length first; like pieces in different places stay
  // apart.
  const std::vector<RackRow> expected = {{Piece("Frame", 3000, 0, "A"), 3},
                                         {Piece("Frame", 1200), 1},
                                         {Piece("Sash", 900, 2, "B"), 2},
                                         {Piece("Sash", 900, 2, "C"), 1}};
  EXPECT_EQ(rows.value, expected);
  const auto history = rack->History().value;
  EXPECT_EQ(history.back().action, RackAction::Locate);
  // For a move, the journal's reason holds the new location.
  EXPECT_EQ(history.back().reason, "C");
}

TEST_P(RackTest, AddsFromSeveralProcessesAtOnceGetDistinctIds) {
  ASSERT_TRUE(Open());  // the tables exist before the processes race
  constexpr int processes = 8;
  constexpr int adds = 25;
  // 8 processes with 25 adds each must leave 200 pieces. A process gives up with status 1 at its
  // first failed add, so waiting for another writer must not come out as an error.
  const auto statuses = InProcesses(processes, [](Rack& rack) {
    for (int k = 0; k < adds; ++k)
      if (!rack.Add({Piece("Bead", Length::FromHundredths(10000 + k))}).ok()) return 1;
    return 0;
  });
  EXPECT_EQ(statuses, std::vector<int>(processes, 0));
  const auto listed = Open()->List().value;
  const auto serials = SerialsOf(listed);
  EXPECT_EQ(listed.size(), static_cast<std::size_t>(processes * adds));
  // The set drops repeated serials, so equal sizes mean that no two pieces share one; the count
  // above shows that no add was lost.
  EXPECT_EQ(std::set<RackSerial>(serials.begin(), serials.end()).size(), listed.size());
}

TEST_P(RackTest, OfBookingsRacingForOnePieceOneIsBookedAndTheOthersRefused) {
  auto rack = Open();
  ASSERT_TRUE(rack);
  const auto on = rack->Add({Piece("Frame", 6000), Piece("Frame", 5000)});
  ASSERT_TRUE(on.ok());
  const RackSerial contested = on.value[0].serial;
  constexpr int processes = 6;
  // Each process books the contested piece under its own key; status 0 booked, 1 refused.
  const auto statuses = InProcesses(processes, [&](Rack& r) {
    // The process id makes each key different, so a refusal can come only from the contested piece
    // and not from a result booked before.
    const auto made =
        r.Book({"Job", "key-" + std::to_string(getpid()), {contested}, {Piece("Frame", 100)}});
    // Status 2 stands for a call that neither booked nor was refused, such as a database error.
    // One would make the counts below miss their total of six.
    return made.ok() ? 0 : made.status == RackStatus::Refused ? 1 : 2;
  });
  EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 0), 1);
  EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 1), processes - 1);
  const auto listed = rack->List().value;
  // The untouched bar and the winner's remnant: the five refused bookings left none of theirs.
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].serial, on.value[1].serial);
  EXPECT_EQ(listed[1].origin, PieceOrigin::Booking);
}

// Bookings killed at many moments: the rack opens, and each booking that stands is whole (its
// bar taken, its two remnants added, its three journal entries), each other one left no trace.
TEST_P(RackTest, ABookingKilledAtAnyMomentLeavesTheRackBeforeOrAfterIt) {
  constexpr int pieces = 400;
  {
    // This rack is closed at the end of the block, before the first fork.
    auto rack = Open();
    ASSERT_TRUE(rack);
    ASSERT_TRUE(rack->Add(std::vector<NewPiece>(pieces, Piece("Frame", 6000))).ok());
  }
  for (int round = 0; round < 12; ++round) {
    const pid_t child = fork();
    if (child == 0) {
      RackOpening opened = OpenRack(location_);
      if (!opened.rack) _exit(99);
      // Books one bar after another until it is killed, or until the rack is empty. The process id
      // and k together keep the keys apart, both between rounds and within one.
      for (int k = 0;; ++k) {
        const auto on = opened.rack->List().value;
        if (on.empty()) _exit(0);
        opened.rack->Book({"Job",
                           std::to_string(getpid()) + "-" + std::to_string(k),
                           {on.front().serial},
                           {Piece("Frame", 2000), Piece("Frame", 1000)}});
      }
    }
    // From at once to a few bookings in: the kill meets every stage of one.
    usleep(static_cast<useconds_t>(round * 1500));
    // SIGKILL cannot be caught, so the child gets no chance to finish or roll back; what is left
    // depends on the database alone.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  auto rack = Open();
  ASSERT_TRUE(rack);
  const auto history = rack->History();
  ASSERT_TRUE(history.ok()) << history.message;
  // Entries counted by booking; those of the 400 adds carry no booking and are passed over.
  std::map<RackSerial, int> entries;
  for (const JournalEntry& e : history.value)
    if (e.booking) ++entries[*e.booking];
  for (const auto& [booking, count] : entries) EXPECT_EQ(count, 3) << BookingIdText(booking);
  const auto on = rack->List().value;
  const auto bookings = static_cast<int>(entries.size());
  // With 10 bookings standing, for example, the journal has 400 + 30 entries, and the rack holds
  // 20 remnants and 400 - 10 + 20 = 410 pieces.
  EXPECT_EQ(history.value.size(), static_cast<std::size_t>(pieces + 3 * bookings));
  const auto remnants = std::count_if(
      on.begin(), on.end(), [](const RackPiece& p) { return p.origin == PieceOrigin::Booking; });
  // Holds as long as the bookings took original bars only. Those have the lowest serials and are
  // at the front of the list, so the 400 must outlast all rounds; a booking that cut a remnant
  // would upset this count.
  EXPECT_EQ(remnants, 2 * bookings);
  EXPECT_EQ(on.size(), static_cast<std::size_t>(pieces + bookings));
  // Journal numbers run without gaps even after killed bookings. A plain PostgreSQL sequence would
  // not do, as its numbers are not given back on rollback.
  EXPECT_EQ(rack->LastChange().value, static_cast<RackSerial>(history.value.size()));
}

TEST_P(RackTest, ARackOfANewerSchemaIsRefusedAndKept) {
  auto rack = Open();
  ASSERT_TRUE(rack);
  ASSERT_TRUE(rack->Add({Piece("Bead", 100)}).ok());
  // Closes the rack, so that the version is changed while no rack has the database open.
  rack.reset();
  {
    auto db = Connect();
    ASSERT_TRUE(db);
    // One version above this program's stands for a rack that a later program has converted.
    ASSERT_TRUE(
        db->Run("UPDATE rack_schema SET version = $1", {std::int64_t{RackSchemaVersion + 1}}).ok());
  }
  const RackOpening opened = OpenRack(location_);
  EXPECT_FALSE(opened.rack);
  EXPECT_NE(opened.message.find("its schema is version " + std::to_string(RackSchemaVersion + 1) +
                                ", newer than this program's " + std::to_string(RackSchemaVersion)),
            std::string::npos)
      << opened.message;
  auto db = Connect();
  // Read over a plain connection, because the rack itself can no longer be opened; the one piece
  // must still be there.
  const SqlRows pieces = db->Run("SELECT COUNT(*) FROM pieces");
  ASSERT_TRUE(pieces.ok());
  EXPECT_EQ(pieces.rows.front().front(), "1");
}

TEST_P(RackTest, ADatabaseOfOtherTablesIsNoRack) {
  {
    // Opening a rack creates its tables where there are none, so a database that already holds
    // something else has to be told apart from an empty one and left alone.
    auto db = Connect();
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->Run("CREATE TABLE invoices (id INTEGER)").ok());
  }
  const RackOpening opened = OpenRack(location_);
  EXPECT_FALSE(opened.rack);
  EXPECT_NE(opened.message.find("it holds a database of other tables, not a rack"),
            std::string::npos)
      << opened.message;
}

// TEST_P only defines the cases; they run once they are instantiated, here for both back ends.
TRESVANE_OVER_BOTH_BACK_ENDS(RackTest);

}  // namespace
}  // namespace tresvane
