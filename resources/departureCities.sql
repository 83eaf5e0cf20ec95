-- Builds the departure-city table from departure-cities.csv, keeping the file's row order. The
-- pinyin columns are filled afterwards by the build (NULL: no stored reading).
CREATE TABLE city_import (CN TEXT, zone_id INTEGER, parent INTEGER, rank INTEGER);
.mode csv
.import --skip 1 departure-cities.csv city_import
CREATE TABLE city_table (CN TEXT NOT NULL, zone_id INTEGER NOT NULL, parent INTEGER NOT NULL, rank INTEGER NOT NULL,
                         pinyin_abbr TEXT, pinyin_full TEXT);
INSERT INTO city_table (CN, zone_id, parent, rank)
  SELECT CN, CAST(zone_id AS INTEGER), CAST(parent AS INTEGER), CAST(rank AS INTEGER) FROM city_import ORDER BY rowid;
DROP TABLE city_import;
VACUUM;
