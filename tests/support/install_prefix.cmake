# Shared start of the install checks: PREFIX becomes a folder of this run's own below the
# given PREFIX (removed first), so that two runs of a suite may check at once, and
# fail(text) removes it before it stops the check.
string(RANDOM LENGTH 12 run)
set(PREFIX ${PREFIX}/${run})
macro(fail text)
  file(REMOVE_RECURSE ${PREFIX})
  message(FATAL_ERROR "${text}")
endmacro()
file(REMOVE_RECURSE ${PREFIX})
