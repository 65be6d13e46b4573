#pragma once

// Patterns generated from the linear relaxation ("at least as many pieces as asked"), and the
// bound that relaxation proves.

#include <vector>

#include "optimum/Effort.h"
#include "optimum/IntegerJob.h"

namespace tresvane::optimum {

struct Relaxation {
  std::vector<Pattern> patterns;  // the start patterns and every pattern generated
  // No schedule is worth less than this, in units of IntegerJob::step (Farley's bound while
  // patterns are still missing, the relaxation's value once none is).
  double bound = 0;
  bool complete = false;      // no pattern improves the relaxation: bound is its value
  std::vector<double> worth;  // the final prices per piece (duals), once complete
  // What a bar of each stock row on hand is worth beyond its price there (dual of its row);
  // below 0 for a row whose bars a schedule must use.
  std::vector<double> scarcity;
  // Bars of each of `patterns` in the last relaxation solved, where one was.
  std::vector<double> bars;
};

// How the rounds of the generation add patterns: by the job's size (past a hundred cut rows
// several a round, and patterns long out of the simplex's basis taken out of it until priced
// again), or one per stock row a round. Both end at the same relaxation.
enum class Rounds { BySize, OneColumn };

// Up to this many cut rows the generation is quick with one column per stock row a round.
constexpr std::size_t MaxCutsForOneColumn = 100;

// `start` must cover every cutting row (unless the job may leave pieces uncut). Ends when the
// effort runs out with the bound reached so far.
Relaxation GeneratePatterns(const IntegerJob& job, std::vector<Pattern> start, Effort& effort,
                            Rounds rounds = Rounds::BySize);

// The least whole number of steps at or above a relaxation's value, after a margin for the
// floating error of the simplex: every schedule is worth a whole number of steps.
std::int64_t RoundUpToStep(double steps);

// Patterns that hold as many pieces of one cutting length as a bar and the quantity allow, one
// per stock row and cutting length that fit together: together they cover every row. Past 64
// stock rows only the 16 rows that hold the most of each cut (those without a limit first).
std::vector<Pattern> SinglePiecePatterns(const IntegerJob& job);

// The pattern of every piece asked for in one bar, for each stock row whose bar holds them all:
// the relaxation never prices it when smaller bars cover the pieces' length, yet one such bar
// may beat two smaller ones.
std::vector<Pattern> WholeJobPatterns(const IntegerJob& job);

}  // namespace tresvane::optimum
