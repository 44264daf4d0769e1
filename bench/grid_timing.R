# R's CPU time per value on the rows of `grid_timing --list` (read from the file named first):
# label and microseconds, the median of five batches of at least 20 ms each, every batch one
# vectorised call on that many copies of the value, as R is used.
# With --serve after the file names it reads row numbers (the grid's, then the a priori cases',
# from 1) on standard input instead and answers each with one batch's microseconds per value, as
# `grid_timing --serve` does, so that the two can take turns row by row.
args <- commandArgs(trailingOnly = TRUE)
serve <- "--serve" %in% args
args <- args[args != "--serve"]
rows <- read.delim(args[1], header = FALSE, quote = "",
                   col.names = c("label", "fn", "num", "den", "lambda", "value"),
                   colClasses = c("character", "character", rep("numeric", 4)))

cpu <- function() { t <- proc.time(); t[[1]] + t[[2]] }

work <- function(r) {
  if (r$fn == "critical") return(function(v) qf(v, r$num, r$den, lower.tail = FALSE))
  lower <- r$fn == "cdf"
  if (r$lambda == 0) return(function(v) pf(v, r$num, r$den, lower.tail = lower))
  function(v) pf(v, r$num, r$den, ncp = r$lambda, lower.tail = lower)
}

# A row's batch: a function of no arguments that times one batch and gives microseconds per value.
# A batch size counts once two batches in a row take 20 ms: a garbage collection inside one
# could pass a size far too small, whose batches then read 0 on R's millisecond clock.
lasts <- function(batch) batch() >= 0.02 && batch() >= 0.02

grid_batch <- function(r) {
  f <- work(r)
  n <- 16
  repeat {
    v <- rep(r$value, n)
    if (lasts(function() { start <- cpu(); f(v); cpu() - start })) break
    n <- n * 2
  }
  v <- rep(r$value, n)
  function() { start <- cpu(); f(v); (cpu() - start) / n * 1e6 }
}

batches <- list()
if (!serve) {
  for (i in seq_len(nrow(rows))) {
    batch <- grid_batch(rows[i, ])
    cat(sprintf("%s\t%.4f\n", rows[i, "label"], median(sapply(1:5, function(b) batch()))))
  }
}

# The a priori cases of `grid_timing --list-apriori` (the file named second, if any): the smallest
# whole N as R finds it, with pwr where the design is pwr's and uniroot on pf and qf otherwise,
# each on pwr's interval and tolerance, then rounded up as pwr's users round. An N other than
# Quotara's is reported on standard error: then the two did not solve the same problem.
cases <- NULL
if (length(args) > 1) {
  cases <- read.delim(args[2], header = FALSE, quote = "",
                      col.names = c("label", "method", "df1", "df2base", "df2slope", "lambdaslope",
                                    "count", "alpha", "power", "f2", "n", "nmin"),
                      colClasses = c("character", "character", rep("numeric", 10)))
  if (!requireNamespace("pwr", quietly = TRUE) && any(cases$method != "uniroot")) {
    cases$method <- "uniroot"
    message("pwr is not installed: every a priori case by uniroot")
  }
  solve <- function(r) {
    if (r$method == "pwr.anova") {
      n <- pwr::pwr.anova.test(k = r$count, f = sqrt(r$f2), sig.level = r$alpha,
                               power = r$power)$n
      return(r$count * ceiling(n))
    }
    if (r$method == "pwr.f2") {
      v <- pwr::pwr.f2.test(u = r$df1, f2 = r$f2, sig.level = r$alpha, power = r$power)$v
      return(ceiling(v) + r$count + 1)
    }
    short <- function(N) {
      df2 <- r$df2base + r$df2slope * N
      pf(qf(r$alpha, r$df1, df2, lower.tail = FALSE), r$df1, df2, ncp = r$lambdaslope * r$f2 * N,
         lower.tail = FALSE) - r$power
    }
    ceiling(uniroot(short, c(-r$df2base / r$df2slope + 1e-10, 1e9))$root)
  }
  apriori_batch <- function(r) {
    N <- solve(r)
    wanted <- if (r$method == "pwr.anova") r$n else r$nmin
    if (N != wanted) message(sprintf("%s: R finds N = %g, Quotara %g", r$label, N, wanted))
    n <- 1
    repeat {
      if (lasts(function() { start <- cpu(); for (j in seq_len(n)) solve(r); cpu() - start })) break
      n <- n * 2
    }
    function() { start <- cpu(); for (j in seq_len(n)) solve(r); (cpu() - start) / n * 1e6 }
  }
  if (!serve) {
    for (i in seq_len(nrow(cases))) {
      batch <- apriori_batch(cases[i, ])
      cat(sprintf("%s\t%.4f\n", cases[i, "label"], median(sapply(1:5, function(b) batch()))))
    }
  }
}

if (serve) {
  input <- file("stdin", "r")
  repeat {
    line <- readLines(input, n = 1)
    if (length(line) == 0) break
    i <- as.integer(line)
    key <- as.character(i)
    if (is.null(batches[[key]])) {
      batches[[key]] <- if (i <= nrow(rows)) grid_batch(rows[i, ]) else
        apriori_batch(cases[i - nrow(rows), ])
    }
    cat(sprintf("%.4f\n", batches[[key]]()))
    flush(stdout())
  }
}
