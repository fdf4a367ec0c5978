-- from portabilis/i-diario, db/migrate/20170426132341_update_url_on_ieducar_api_configurations.rb
      UPDATE ieducar_api_configurations SET url = replace(url, 'http://', 'https://');
